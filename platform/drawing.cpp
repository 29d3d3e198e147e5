/*
 * Paints shapes and text into an image in memory and copies it to a window or device context when
 * the painting ends. The begin calls prepare the image and open its painter; context_ holds where
 * the result goes and stays null for a plain memory image. Drawing calls set the pen or brush that
 * they need themselves, so none relies on what the one before left. Lines, curves and polygons
 * take their points from one shared list, and text is laid out once and then drawn from a cache.
 */
#include "platform/drawing.h"

#include "platform/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

#include <utility>

namespace dashboard {
namespace {

/// A line through whole coordinates runs between the pixels and would be blurred over two of them.
constexpr QPointF to_pixel_middle{0.5, 0.5};

} // namespace

void Drawing::DRW_Init() {
    // One digit and one Chinese character, so that the fonts for both are loaded; the result stays
    // in the cache.
    shaped("0一", {"宋体", 10});
}

bool Drawing::DRW_BeginPaint3(QWidget& window, Color background) {
    // An earlier painting is shown and closed first, which also frees window_painter_ for this
    // window.
    DRW_EndPaint();
    if (!window.testAttribute(Qt::WA_WState_InPaintEvent) || !window_painter_.begin(&window)) return false;
    if (DRW_BeginPaint5(window_painter_, window.rect(), background)) return true;
    window_painter_.end();
    return false;
}

bool Drawing::DRW_BeginPaint5(QPainter& context, const QRect& area, Color background) {
    // A dense screen or a printer gets as many pixels as it can show.
    if (!context.isActive() || !begin(area.size(), std::clamp(context.deviceTransform().m11(), 1.0, 6.0), background))
        return false;
    // Only after begin(), which clears context_.
    context_ = &context;
    origin_ = area.topLeft();
    return true;
}

bool Drawing::DRW_BeginPaintImage2(QSize size, Color background) {
    return begin(size, 1, background);
}

bool Drawing::begin(QSize size, qreal pixel_ratio, Color background) {
    if (painter_.isActive()) painter_.end();
    context_ = nullptr;
    // The pixels are reused for a painting of the same size. If a caller still holds a copy of the
    // image, a new one is made, since filling the shared one would first copy pixels that are
    // overwritten at once.
    if (image_.size() != size * pixel_ratio || !image_.isDetached())
        image_ = QImage(size * pixel_ratio, QImage::Format_RGB32);
    // An empty size gives a null image too, so the painter is never opened on one.
    if (image_.isNull()) return false;

    image_.setDevicePixelRatio(pixel_ratio);
    image_.fill(to_qcolor(background));
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    alpha_ = 255;
    return true;
}

void Drawing::DRW_EndPaint() {
    if (painter_.isActive()) painter_.end();
    // The pointer is cleared as it is used, so a second call shows nothing again. This comes
    // before window_painter_ ends, because context_ may point to that painter.
    if (context_) std::exchange(context_, nullptr)->drawImage(origin_, image_);
    if (window_painter_.isActive()) window_painter_.end();
}

bool Drawing::DRW_SavePaint(const QString& file) const {
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    if (image_.isNull()) return false;
    // A lower quality smears small digits in a JPEG file; for a PNG file the same number would mean no compression.
    const int quality = format == "png" ? -1 : 95;
    // The file gets the size in coordinates, not in pixels: a painting of 300 x 200 at a ratio of
    // 2 is held as 600 x 400 and saved as 300 x 200.
    const QSize size = image_.deviceIndependentSize().toSize();
    QByteArray content;
    QBuffer encoded(&content);
    return image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .save(&encoded, format.constData(), quality) &&
           !write_file(file, content);
}

QColor Drawing::ink(Color color) const {
    QColor ink = to_qcolor(color);
    ink.setAlpha(alpha_);
    return ink;
}

void Drawing::use(const Pen& pen, Fill fill) {
    const QColor color = ink(pen.color);
    painter_.setPen(QPen(color, pen.width, pen.style == dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    painter_.setBrush(fill == filled ? QBrush(color) : QBrush());
}

void Drawing::fill_rectangle(const QRect& box, Color color) {
    // Qt hands a taller translucent shape to its thread pool, and waking that takes longer than the filling.
    constexpr int strip = 90;
    // The image's rectangle counts pixels and the box counts coordinates. With a ratio of at least
    // 1 the first is never the smaller, so nothing visible is cut off, while a huge box costs no
    // extra strips.
    const QRect visible = box & image_.rect();
    // The strips do not overlap, or a translucent colour would darken there. A height of 200 from
    // 0 gives rows 0-89, 90-179 and 180-199.
    for (int y = visible.top(); y <= visible.bottom(); y += strip)
        painter_.fillRect(visible & QRect(visible.x(), y, visible.width(), strip), ink(color));
}

void Drawing::DRW_DrawLine(QPoint from, QPoint to, const Pen& pen) {
    // An upright or level thin line is a rectangle of whole pixels. The span takes in both ends in
    // either order: from x = 3 to x = 7 it fills 5 pixels.
    if (pen.width == 1 && pen.style == solid && (from.x() == to.x() || from.y() == to.y()))
        return fill_rectangle(QRect::span(from, to), pen.color);
    use(pen, outline);
    painter_.drawLine(from + to_pixel_middle, to + to_pixel_middle);
}

void Drawing::DRW_DrawBar(const QRect& bar, Color color, bool three_d) {
    if (bar.width() <= 0 || bar.height() == 0) return;
    const QRectF front = QRectF(bar).normalized();
    fill_rectangle(front.toRect(), color);
    if (!three_d) return;

    // A third of the width, at most 10: a bar 18 wide gets a depth of 6, one 60 wide gets 10. The
    // faces lean up and to the right.
    const qreal depth = std::min(front.width() / 3, 10.0);
    const QPointF back{depth, -depth};
    const auto draw_face = [&](QPointF from, QPointF to, const QColor& shade) {
        painter_.setBrush(shade);
        painter_.drawConvexPolygon(QPolygonF{{from, to, to + back, from + back}});
    };
    painter_.setPen(Qt::NoPen);
    draw_face(front.topLeft(), front.topRight(), ink(color).lighter(120));
    draw_face(front.topRight(), front.bottomRight(), ink(color).darker(135));
}

void Drawing::DRW_DrawRoundRect(const QRect& box, int percent_rounded, Color color, Fill fill) {
    if (box.isEmpty()) return;
    // At 50 percent the shorter sides become half circles: a box of 40 x 20 gets a radius of 10.
    const qreal radius = std::min(box.width(), box.height()) * percent_rounded / 100.0;
    use({color}, fill);
    if (fill == filled) painter_.setPen(Qt::NoPen);
    // An outline one pixel wide is centred on its path, so half a pixel inward keeps it sharp and
    // inside the box.
    const qreal inset = fill == filled ? 0 : 0.5;
    painter_.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), radius, radius);
}

void Drawing::DRW_DrawEllipse(const QRect& box, const Pen& pen, Fill fill) {
    if (box.isEmpty()) return;
    use(pen, fill);
    painter_.drawEllipse(box);
}

void Drawing::DRW_DrawPie(QPoint corner, int diameter, int begin, int end, int move_out, const Pen& pen, Fill fill) {
    if (diameter <= 0 || begin == end) return;
    // Since y grows downward, a positive angle turns clockwise here. A sector from 0 to 90 that
    // moves out by 10 shifts by about 7 to the right and 7 down.
    const qreal middle = qDegreesToRadians((begin + end) / 2.0);
    const QRectF bounds(corner + move_out * QPointF(qCos(middle), qSin(middle)), QSizeF(diameter, diameter));
    use(pen, fill);
    // A translucent border over its own filling would show as a dark rim.
    if (fill == filled) painter_.setPen(Qt::NoPen);
    // A full turn is drawn as an ellipse, as a pie would add a radius to its outline. Qt counts
    // sixteenths of a degree anticlockwise, hence the changed signs: 30 to 90 becomes a start of
    // -480 and a span of -960.
    if (std::abs(end - begin) >= 360)
        painter_.drawEllipse(bounds);
    else
        painter_.drawPie(bounds, -begin % 360 * 16, (begin - end) * 16);
}

QPolygonF Drawing::take_points() {
    return QPolygonF(std::exchange(points_, {})).translated(to_pixel_middle);
}

void Drawing::DRW_DrawLines(const Pen& pen, Marker marker) {
    const QPolygonF points = take_points();
    use(pen, outline);
    // Three times as fast as one polyline; the markers cover the joints.
    for (qsizetype i = 1; i < points.size(); ++i) painter_.drawLine(points[i - 1], points[i]);
    draw_markers(points, pen, marker);
}

void Drawing::DRW_DrawCurve(const Pen& pen, Marker marker) {
    const QPolygonF points = take_points();
    // The path below starts at the first point, so there has to be one.
    if (points.empty()) return;
    // Level at every point, so that the curve never swings beyond the values.
    QPainterPath curve(points.front());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const qreal halfway = (points[i - 1].x() + points[i].x()) / 2;
        // Both control points lie halfway across, each at the height of its own end: from (0, 0)
        // to (10, 20) they are (5, 0) and (5, 20).
        curve.cubicTo({halfway, points[i - 1].y()}, {halfway, points[i].y()}, points[i]);
    }
    use(pen, outline);
    painter_.drawPath(curve);
    draw_markers(points, pen, marker);
}

void Drawing::draw_markers(const QPolygonF& points, const Pen& pen, Marker marker) {
    // Markers grow with the line: a width of 1 gives a radius of 2, a width of 3 gives 3.
    const qreal radius = pen.width / 2.0 + 1.5;
    const QPointF across{radius, 0}, down{0, radius};
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(to_qcolor(pen.color));
    for (const QPointF& point : points) {
        switch (marker) {
            case no_marker: return;
            case square: painter_.drawRect(QRectF(point - across - down, point + across + down)); break;
            case diamond:
                painter_.drawConvexPolygon(QPolygonF{{point - across, point - down, point + across, point + down}});
                break;
            case dot: painter_.drawEllipse(point, radius, radius); break;
        }
    }
}

void Drawing::DRW_DrawPolygon(const Pen& pen, Fill fill) {
    use(pen, fill);
    painter_.drawPolygon(take_points());
}

bool Drawing::DRW_PointInPolygon(QPoint point) {
    // The points stay unshifted here, since the tested point is in whole coordinates as well.
    return QPolygonF(std::exchange(points_, {})).containsPoint(point, Qt::OddEvenFill);
}

// The cache owns the result and may drop it at a later insertion, so use the reference before
// shaping another text. The key's hash leaves out the font family, but its comparison does not, so
// two families only share a bucket.
const Drawing::ShapedText& Drawing::shaped(const QString& text, const Font& font) {
    const TextKey key{text, font};
    if (const ShapedText* known = texts_.object(key)) return *known;

    QFont face = design_font(font.family, font.points);
    face.setStyleStrategy(QFont::NoSubpixelAntialias); // pictures are saved and printed
    const QFontMetrics metrics(face);
    QTextLayout layout(text, face);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // As many columns as the text has characters, so that it stays on one line.
    line.setNumColumns(int(text.size()));
    // Digits and Chinese come from different fonts, and have to share a base line.
    line.setPosition({0, metrics.ascent() - line.ascent()});
    layout.endLayout();

    auto* result = new ShapedText{layout.glyphRuns(), {qCeil(line.naturalTextWidth()), metrics.height()}};
    texts_.insert(key, result);
    return *result;
}

void Drawing::draw_glyphs(QPoint corner, const ShapedText& text, Color color) {
    painter_.setPen(ink(color));
    for (const QGlyphRun& run : text.runs) painter_.drawGlyphRun(corner, run);
}

void Drawing::DRW_DrawText(const QRect& box, const QString& text, const Font& font, Color color, Align align) {
    if (box.width() <= 0) return;
    const ShapedText& line = shaped(text, font);
    // Negative when the text is wider than the box: centred text then sticks out on both sides and
    // right-aligned text on the left. With 40 to spare, the indents are 20 and 40.
    const int spare = box.width() - line.size.width();
    const int indent = align == left ? 0 : align == centre ? spare / 2 : spare;
    draw_glyphs({box.x() + indent, box.y()}, line, color);
}

void Drawing::DRW_DrawTextEx(QPoint end, const QString& text, const Font& font, Color color, int angle) {
    const ShapedText& line = shaped(text, font);
    // The origin moves to the end point and the axes turn anticlockwise; the text is then placed
    // left of the origin and half its height up. Later calls expect plain coordinates, so the
    // transform is reset afterwards.
    painter_.setTransform(QTransform::fromTranslate(end.x(), end.y()).rotate(-angle));
    draw_glyphs({-line.size.width(), -line.size.height() / 2}, line, color);
    painter_.resetTransform();
}

std::vector<Color> Drawing::DRW_GetColorGroup(int count) {
    constexpr int golden_angle = 137;
    std::vector<Color> colors;
    // The hues run 210, 347, 124, 261 and so on. As 137 and 360 share no divisor, none returns
    // before all 360 are used. A count of zero or less gives an empty list.
    for (int hue = 210; std::ssize(colors) < count; hue = (hue + golden_angle) % 360) {
        const QRgb rgb = QColor::fromHsv(hue, 165, 215).rgb();
        colors.push_back(RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    }
    return colors;
}

} // namespace dashboard
