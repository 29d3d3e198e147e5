/*
 * Supplies what the chart renderers share: colours, fitted texts, free places for labels, and the
 * tooltip. A label is measured, its box is moved onto the surface and reserved in
 * `geometry.labels`, and only then is it drawn, so the order of the calls decides who gets a
 * contested place. Shapes are handed to the drawing point by point before the call that paints
 * them.
 */
#include "chart/painting.h"

#include "chart/palettes.h"
#include "platform/text.h"

#include <QTextLayout>

namespace dashboard {

QRect moved_onto(QSize surface, QRect box) {
    // `max` comes last, so a box larger than the surface ends at 0. On a surface 400 wide, a box
    // of 60 at x 370 moves to 340.
    box.moveTo(std::max(0, std::min(box.x(), surface.width() - box.width())),
               std::max(0, std::min(box.y(), surface.height() - box.height())));
    return box;
}

Color Painting::color(int index) const {
    // Of three colours, index 4 takes the second. An empty list is caught first, as the remainder
    // by 0 is undefined.
    return chart.il_color.empty() ? chart.il_textcolor : chart.il_color[index % chart.il_color.size()];
}

Color Painting::visible_color(int index) {
    // The random colour is stored in the settings, or it would change with every painting. An
    // index past the end replaces nothing and starts over in `color`.
    if (index < std::ssize(chart.il_color) && chart.il_color[index] == 0) chart.il_color[index] = random_color();
    return color(index);
}

Color Painting::blended(Color color, Color ground) const {
    const int alpha = std::clamp(chart.ii_alpha, 0, 255);
    // Adding 127 rounds to the nearest: 200 over 0 at alpha 200 gives 40127 / 255 = 157, where
    // plain division would give 156.
    const auto mix = [&](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
    const QColor over = to_qcolor(color), under = to_qcolor(ground);
    return RGB(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

void Painting::uf_draw_title() {
    // Without a title the subtitle is dropped too.
    if (chart.is_title.isEmpty()) return;
    const Font title_font{"黑体", 16};
    const QSize title = drw.DRW_CalcTextSize(chart.is_title, title_font);
    const QSize subtitle =
        byte_length(chart.is_title1) > 1 ? drw.DRW_CalcTextSize(chart.is_title1, label_font) : QSize(0, 0);
    // Both texts are centred as one: 200 and 100 wide on a surface of 600, they start at 150. If
    // they are wider than the surface, they start at 0.
    const QPoint corner{std::max(0, (geometry.surface.width() - title.width() - subtitle.width()) / 2), 4};
    uf_draw_text({corner, title}, chart.is_title, title_font);
    uf_draw_text({corner + QPoint(title.width(), title.height() - subtitle.height()), subtitle}, chart.is_title1,
                 label_font);
}

void Painting::uf_draw_text(const QRect& box, const QString& text, const Font& font, Drawing::Align align) {
    if (!text.isEmpty()) drw.DRW_DrawText(box, text, font, chart.il_textcolor, align);
}

void Painting::draw_line(const QPolygon& points, Color color, bool hovered, bool curved) {
    const Drawing::Pen pen{color, chart.ii_linewidth + (hovered ? 2 : 0)};
    // The setting is a free number; it is clamped so that the cast yields a marker within the
    // range.
    const auto marker = Drawing::Marker(std::clamp<int>(chart.ii_nodetype, Drawing::no_marker, Drawing::dot));
    for (const QPoint point : points) drw.DRW_AddPoint(point);
    curved ? drw.DRW_DrawCurve(pen, marker) : drw.DRW_DrawLines(pen, marker);
}

void Painting::draw_polygon(const QPolygon& points, const Drawing::Pen& pen) {
    for (const QPoint point : points) drw.DRW_AddPoint(point);
    drw.DRW_DrawPolygon(pen, Drawing::filled);
}

Font Painting::fitted(Font font, const QStringList& texts, int width) {
    // The size only falls from text to text, so the last one suits them all. At `smallest_points`
    // it stops, and a text may still be too wide.
    for (const QString& text : texts)
        while (font.points > smallest_points && text_width(text, font) > width) --font.points;
    return font;
}

QStringList broken(const QString& text, const Font& font, int width) {
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, design_font(font.family, font.points));
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the length is read, because this call decides where the
        // line breaks.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    return lines;
}

QString Painting::elided(const QString& text, const Font& font, int width) {
    if (text_width(text, font) <= width) return text;
    return QFontMetrics(design_font(font.family, font.points)).elidedText(text, Qt::ElideRight, width);
}

std::optional<QRect> Painting::claim(QRect box) {
    // A box wholly off to the left or right is refused, while one that still touches the surface
    // is moved in: at width 400, x 399 is kept and x 400 is not.
    if (box.right() < 0 || box.left() >= geometry.surface.width()) return std::nullopt;
    box = moved_onto(geometry.surface, box);
    // A line of text has blank rows above and below, and needs a gap at its sides.
    const QRect ink = box.adjusted(-1, 1, 1, -1);
    // Stored boxes are trimmed the same way, so neighbours need two free pixels between them,
    // while lines of text may share two rows.
    if (std::ranges::any_of(geometry.labels, [&](const QRect& taken) { return taken.intersects(ink); }))
        return std::nullopt;
    // The room stays taken for the rest of the painting, so claim only what will be drawn.
    geometry.labels.push_back(ink);
    return box;
}

std::optional<QRect> Painting::place_label(const QString& text, const Font& font,
                                           std::initializer_list<QPoint> corners) {
    if (text.isEmpty()) return std::nullopt;
    const QSize size = drw.DRW_CalcTextSize(text, font);
    // A refused place reserves nothing, so trying several corners leaves no trace but the one that
    // succeeded.
    for (const QPoint corner : corners)
        if (const auto box = claim({corner, size})) return box;
    return std::nullopt;
}

void Painting::draw_label(const QString& text, const Font& font, std::initializer_list<QPoint> corners) {
    if (const auto box = place_label(text, font, corners)) uf_draw_text(*box, text, font);
}

void Painting::draw_tooltip(const QString& text, std::optional<int> middle) {
    geometry.tooltip = text;
    const QSize size = drw.DRW_CalcTextSize(text, box_font).boundedTo(geometry.surface);
    const int x = hover.pointer.x();
    // In a plot that ends at 500, a box 80 wide at pointer 430 would reach 510, so it opens
    // leftward from 350.
    const bool leftward = middle ? x > *middle : x + size.width() > geometry.plot.x() + geometry.plot.width();
    const QPoint corner = hover.pointer - QPoint(leftward ? size.width() : 0, size.height());
    const QRect box = moved_onto(geometry.surface, {corner, size});

    drw.DRW_SetAlpha(200);
    drw.DRW_DrawRoundRect(box, 0, chart.il_tipbkcolor, Drawing::filled);
    drw.DRW_DrawRoundRect(box, 0, chart.il_textcolor, Drawing::outline);
    // The text starts 2 pixels in, so it is fitted to that much less. This matters when the
    // surface has cut the box short.
    drw.DRW_DrawText(box.translated(2, 2), text, fitted(label_font, {text}, size.width() - 2), chart.il_tipcolor,
                     Drawing::left);
}

} // namespace dashboard
