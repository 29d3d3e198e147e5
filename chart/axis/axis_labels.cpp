/*
 * Places the labels of both axes and chooses how to fit them: upright, turned, shrunk, cut short,
 * thinned out or, for categories, broken into lines. label_angle decides first whether labels are
 * turned, and the font, the usable length and the step between drawn labels follow from that
 * angle.
 */
#include "chart/axis/axis_labels.h"

#include "chart/numbers.h"

#include <QtMath>

namespace dashboard {
namespace {

std::vector<int> widths_of(Painting& p, const QStringList& texts) {
    std::vector<int> widths;
    for (const QString& text : texts) widths.push_back(p.text_width(text, label_font));
    return widths;
}

/// How far lines of a font have to stand apart.
int line_height(const Font& font) {
    // Points become pixels at 96 to the inch, plus one for spacing: 9 points give 13.
    return qRound(font.points * 4 / 3.0) + 1;
}

/// Of labels that stand `distance` apart, the step between those that can be drawn clear of one another.
int stride(int thickness, double distance) {
    // Thickness 12 at distance 5 gives 3, so every third label is drawn. The lower bounds prevent
    // a division by zero and keep the callers' loops moving.
    return std::max(1, qCeil(thickness / std::max(distance, 0.01)));
}

/// As many lines, but of like length: 华东 / 机电 reads better than 华东机 / 电.
QStringList evenly_broken(Painting& p, const QString& text, const Font& font, int width) {
    const QStringList lines = broken(text, font, width);
    if (lines.size() < 2) return lines;
    // A text 100 wide in two lines of height 13 is tried at 50 + 6 = 56. If that takes a different
    // number of lines, the first breaking stands.
    const int even_width = p.text_width(text, font) / int(lines.size()) + line_height(font) / 2;
    const QStringList even = broken(text, font, std::min(width, even_width));
    return even.size() == lines.size() ? even : lines;
}

void draw_in_lines(Painting& p, const Axes& axes, int top) {
    const int width = axes.cell.width() - 3;
    Font font = label_font;
    // Reads the font by reference, so the limit grows as the loop below shrinks the font that all
    // labels share.
    const auto most_lines = [&] { return std::max(1, (p.geometry.surface.height() - top) / line_height(font)); };
    for (const QString& label : axes.labels)
        while (font.points > smallest_points && broken(label, font, width).size() > most_lines()) --font.points;

    for (int i = 0; i < axes.labels.size(); ++i) {
        QStringList lines = evenly_broken(p, axes.labels[i], font, width);
        // The last line that fits takes in the start of the rest and is cut with it. Of four lines
        // with room for two, the first stays, the second and third are joined and elided, and the
        // fourth is dropped.
        if (const int last = most_lines() - 1; lines.size() > last + 1)
            lines = lines.first(last) << p.elided(lines[last] + lines[last + 1], font, width);
        for (int y = top; const QString& line : std::as_const(lines)) {
            p.uf_draw_text({axes.x_of(i) - width / 2, y, width, line_height(font)}, line.trimmed(), font,
                           Drawing::centre);
            y += line_height(font);
        }
    }
}

} // namespace

int label_angle(const std::vector<int>& widths, int room) {
    double share = 0;
    for (const int width : widths)
        if (width > room && room > 0) share = std::max(share, double(room) / width);
    // The share is itself taken as an angle in radians. For room 50 and widths 60 and 100 the
    // larger share is 0.83, or 48 degrees, which gives 42. Shares stay below 1, hence the minimum
    // of 33.
    return share > 0 ? 90 - qRound(qRadiansToDegrees(share)) : 0;
}

void draw_category_labels(Painting& p, const Axes& axes) {
    if (axes.cell.width() <= 0) return;
    const std::vector<int> widths = widths_of(p, axes.labels);
    const int angle = label_angle(widths, axes.cell.width());
    const int top = axes.base() + 2;
    if (angle == 0) {
        const Font font = p.fitted(label_font, axes.labels, axes.cell.width() - 4); // with a gap between neighbours
        for (int i = 0; i < axes.labels.size(); ++i)
            p.uf_draw_text({axes.x_of(i) - widths[i] / 2, top, widths[i], 0}, axes.labels[i], font, Drawing::centre);
        return;
    }

    const double sine = qSin(qDegreesToRadians(angle));
    const int y = top + 4;
    // The length along the slope that still ends inside the surface. The angle is at least 33
    // here, so the sine is well above 0.
    const int longest = whole((p.geometry.surface.height() - y - 4) / sine);
    const bool cell_holds_lines = axes.cell.width() > 2 * line_height(label_font);
    // The maximum needs at least one width, which an angle other than 0 guarantees.
    if (std::ranges::max(widths) > longest && cell_holds_lines) return draw_in_lines(p, axes, top);

    // Measured across the slope, neighbouring labels are closer together than their cells are
    // wide, unless they hang at 90 degrees.
    const double distance = axes.cell.width() * sine;
    Font font = p.fitted(label_font, axes.labels, longest);
    while (font.points > smallest_points && line_height(font) > distance + 1) --font.points;
    for (int i = 0; i < axes.labels.size(); i += stride(line_height(font) - 2, distance)) {
        const QString text = p.elided(axes.labels[i], font, longest);
        p.drw.DRW_DrawTextEx({axes.x_of(i) + 4, y}, text, font, p.chart.il_textcolor, angle);
    }
}

void draw_scale_labels(Painting& p, const Axes& axes) {
    QStringList texts;
    // Tick 0 gets no label, so the text of a tick is at index tick - 1.
    for (int tick = 1; tick <= axes.rows(); ++tick) texts << " " + number_text(axes.ticks[tick]);
    const int angle = label_angle(widths_of(p, texts), p.chart.ii_padding);
    const double sine = qSin(qDegreesToRadians(angle)), cosine = qCos(qDegreesToRadians(angle));

    // Turned digits lean out over their end, and into the surface's edge with their beginning.
    const int lean = qRound(4 * sine);
    const int right = p.chart.ii_padding - 3 - lean;
    const Font font = angle == 0 ? label_font : p.fitted(small_font, texts, whole((right - lean + 2) / cosine));
    const int thickness = angle == 0 ? font.points + 1 : line_height(font) + 2;
    // Counts down from the top, so that the highest tick keeps its label when others are skipped:
    // 10 ticks at a step of 3 label 10, 7, 4 and 1.
    for (int tick = axes.rows(); tick > 0; tick -= stride(thickness, axes.cell.height() * cosine)) {
        const QString& text = texts.at(tick - 1);
        // Moves up by half the height that the turned text covers; at angle 0 the sine is 0 and
        // nothing shifts.
        const int y = axes.base() - tick * axes.cell.height() - whole(p.text_width(text, font) * sine / 2);
        p.drw.DRW_DrawTextEx({right, y}, text, font, p.chart.il_textcolor, angle);
    }
}

} // namespace dashboard
