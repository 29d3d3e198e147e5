#pragma once

#include "chart/chart_geometry.h"
#include "chart/chart_model.h"
#include "platform/drawing.h"

namespace dashboard {

using Font = Drawing::Font;

inline const Font label_font{"宋体", 10};
inline const Font value_font{"宋体", 9};
inline const Font small_font{"宋体", 8};
/// A box measured in this font leaves a margin around a text in `label_font`.
inline const Font box_font{"宋体", 12};
/// Texts shrink to fit, but not below this size.
constexpr int smallest_points = 7;

constexpr int title_band = 32;

/// Moved as little as it takes to lie on the surface; to its top left corner where it is larger.
QRect moved_onto(QSize surface, QRect box);

/// Lines no wider than `width`, broken at spaces, or between any two characters where a word is wider; a line keeps
/// the spaces at its end. A character wider than `width` has a line of its own.
QStringList broken(const QString& text, const Font& font, int width);

/// One painting in progress: what the renderers read, what they record, and the drawing that they share.
struct Painting {
    Drawing& drw;
    ChartSettings& chart;
    const ChartModel& model;
    ChartGeometry& geometry;
    Hover& hover;

    int title_height() const { return chart.is_title.isEmpty() ? 0 : title_band; }

    /// A list that is too short starts over.
    Color color(int index) const;
    /// The same, but a colour 0 becomes a random one, for later paintings too.
    Color visible_color(int index);
    /// A colour as it comes out at the opacity `ii_alpha` over a plain ground. Qt draws a slanted or curved shape
    /// several times as fast with that as with the translucent colour.
    Color blended(Color color, Color ground) const;

    void uf_draw_title();
    void uf_draw_text(const QRect& box, const QString& text, const Font& font, Drawing::Align align = Drawing::left);
    /// Draws a polyline or a curve with the chart's markers; a hovered one is bolder.
    void draw_line(const QPolygon& points, Color color, bool hovered, bool curved = false);
    void draw_polygon(const QPolygon& points, const Drawing::Pen& pen);

    int text_width(const QString& text, const Font& font) { return drw.DRW_CalcTextSize(text, font).width(); }
    /// The font, made smaller as far as the texts need it to fit a width.
    Font fitted(Font font, const QStringList& texts, int width);
    /// Cut off with "…" where it is too wide.
    QString elided(const QString& text, const Font& font, int width);

    /// Takes room for a label, moved onto the surface where it juts out. Nothing when another label is there:
    /// two figures printed over one another read as a third.
    std::optional<QRect> claim(QRect box);
    /// Claims the first of the places that is free.
    std::optional<QRect> place_label(const QString& text, const Font& font, std::initializer_list<QPoint> corners);
    /// Draws a value there.
    void draw_label(const QString& text, const Font& font, std::initializer_list<QPoint> corners);

    /// The box stands on the pointer. It opens to the left when the pointer is right of `middle` or, without one,
    /// when it would leave the plot.
    void draw_tooltip(const QString& text, std::optional<int> middle = {});
};

} // namespace dashboard
