#pragma once

#include "platform/look.h"

#include <QCache>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <vector>

namespace dashboard {

/// The drawing library: one painting at a time, antialiased, in whole pixels. Every painting is made in memory and
/// shown when it ends, so any of them can be saved. Angles are degrees, clockwise from three o'clock.
class Drawing {
public:
    enum LineStyle { solid = 0, dashed = 2 };
    enum Marker { no_marker, square, diamond, dot };
    enum Align { left, centre, right };
    enum Fill { outline, filled };

    struct Pen {
        Color color;
        int width = 1;
        LineStyle style = solid;
    };

    struct Font {
        QString family;
        int points;

        bool operator==(const Font&) const = default;
    };

    /// Loads the fonts ahead of the first painting, which works without it.
    void DRW_Init();

    // These begin a painting on a plain background, or answer false.

    /// Covers a window, from within its paint event.
    bool DRW_BeginPaint3(QWidget& window, Color background);
    /// Covers a rectangle of a device context, which has to last until the painting ends.
    bool DRW_BeginPaint5(QPainter& context, const QRect& area, Color background);
    bool DRW_BeginPaintImage2(QSize size, Color background);
    /// Shows the painting, unless it is a memory image.
    void DRW_EndPaint();

    /// Saves the painting, open or ended, in the format that the file's extension names.
    bool DRW_SavePaint(const QString& file) const;
    bool DRW_SaveMemoryImage(const QString& file) const { return DRW_SavePaint(file); }
    /// The last painting; null when it could not begin.
    const QImage& DRW_GetMemoryImage() const { return image_; }

    /// The opacity, 0 to 255, of what is drawn from now on.
    void DRW_SetAlpha(int alpha) { alpha_ = std::clamp(alpha, 0, 255); }

    void DRW_DrawLine(QPoint from, QPoint to, const Pen& pen);
    /// A negative height hangs down from the rectangle's top.
    void DRW_DrawBar(const QRect& bar, Color color, bool three_d);
    void DRW_DrawRoundRect(const QRect& box, int percent_rounded, Color color, Fill fill);
    void DRW_DrawEllipse(const QRect& box, const Pen& pen, Fill fill);
    /// A sector of the circle in a square, moved outward along its middle.
    void DRW_DrawPie(QPoint corner, int diameter, int begin, int end, int move_out, const Pen& pen, Fill fill);

    /// Extends the point list. Each of the four functions after it uses the list and empties it.
    void DRW_AddPoint(QPoint point) { points_ << point; }
    void DRW_DrawLines(const Pen& pen, Marker marker);
    void DRW_DrawCurve(const Pen& pen, Marker marker);
    void DRW_DrawPolygon(const Pen& pen, Fill fill);
    bool DRW_PointInPolygon(QPoint point);

    QSize DRW_CalcTextSize(const QString& text, const Font& font) { return shaped(text, font).size; }
    /// One line along the top of the box, which does not clip it.
    void DRW_DrawText(const QRect& box, const QString& text, const Font& font, Color color, Align align);
    /// One line that rises by `angle` degrees towards the middle of its right end.
    void DRW_DrawTextEx(QPoint end, const QString& text, const Font& font, Color color, int angle);

    /// Colours of which no two neighbours look alike.
    static std::vector<Color> DRW_GetColorGroup(int count);

private:
    struct TextKey {
        QString text;
        Font font;

        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& key, size_t seed) { return qHashMulti(seed, key.text, key.font.points); }
    };

    struct ShapedText {
        QList<QGlyphRun> runs;
        QSize size;
    };

    bool begin(QSize size, qreal pixel_ratio, Color background);
    QColor ink(Color color) const;
    void use(const Pen& pen, Fill fill);
    void fill_rectangle(const QRect& box, Color color);
    void draw_markers(const QPolygonF& points, const Pen& pen, Marker marker);
    QPolygonF take_points();
    const ShapedText& shaped(const QString& text, const Font& font);
    void draw_glyphs(QPoint corner, const ShapedText& text, Color color);

    QImage image_;
    QPainter painter_;
    QPainter window_painter_;
    QPainter* context_ = nullptr; ///< Where the painting is shown,
    QPoint origin_;               ///< and at which point.
    int alpha_ = 255;
    QPolygon points_;
    /// Shaping a text costs more than drawing it, and a chart repaints with every move of the pointer.
    QCache<TextKey, ShapedText> texts_{512};
};

} // namespace dashboard
