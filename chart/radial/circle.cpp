/*
 * Places and paints the discs of round charts and words their figures. `row_of_discs` lays out one
 * disc for each percentage, `fill_sector` paints on it, and `hollow` then covers its middle with
 * the background colour, so it has to come after the sectors.
 */
#include "chart/radial/circle.h"

#include "chart/numbers.h"

#include <QtMath>

namespace dashboard {

QPoint polar(QPoint centre, double direction, double distance) {
    // Direction 0 points up and grows clockwise, unlike `uf_angle`, which starts at three o'clock.
    // Rounding comes before `whole`, which would cut a 49.99 to 49.
    const double radians = qDegreesToRadians(direction);
    return centre +
           QPoint(whole(std::round(std::sin(radians) * distance)), -whole(std::round(std::cos(radians) * distance)));
}

std::vector<Disc> row_of_discs(const Painting& p) {
    const int count = int(p.chart.id_percent.size());
    if (count == 0) return {};
    const QRect& plot = p.geometry.plot;
    const int space = count > 1 ? p.chart.ii_space : 0;
    const int column = plot.width() / count;
    // Three rings in a plot of 600 by 200 with space 2 get columns of 200 and a diameter of 196;
    // the first starts 2 to the right and 4 down.
    const int diameter = std::min(column, plot.height()) - 2 * space;
    const QPoint first = plot.topLeft() + QPoint((column - diameter) / 2, (plot.height() - diameter) / 2 + space);

    std::vector<Disc> discs;
    for (int i = 0; i < count; ++i) discs.push_back({first + QPoint(i * column, 0), diameter});
    return discs;
}

void fill_sector(Painting& p, const Disc& disc, int begin, int end, Color color, int move_out) {
    p.drw.DRW_SetAlpha(255);
    p.drw.DRW_DrawPie(disc.corner, disc.diameter, begin, end, move_out, {color}, Drawing::filled);
}

void hollow(Painting& p, const Disc& disc, int parts) {
    // The same rim on both sides, or a small ring looks lopsided.
    const int rim = qRound(double(disc.diameter) / parts);
    // A disc of 100 in 7 parts has a rim of 14 and a hole of 72.
    fill_sector(p, {disc.corner + QPoint(rim, rim), disc.diameter - 2 * rim}, 0, 360, p.chart.il_backcolor);
}

QString with_unit(const QString& value, const QStringList& units, int index) {
    // Without units the bare value is returned; with some, an index past their end gives no text
    // at all.
    return units.empty() || index < units.size() ? value + units.value(index) : QString();
}

QString ring_text(double fraction) {
    // Rounds down, so 0.999 shows 99 and 100 appears only when it is reached. NaN fails both
    // comparisons below and becomes 0.
    const double percent = std::floor(without_binary_error(fraction * 100));
    return number_text(percent >= -32768 && percent <= 32767 ? percent : 0);
}

QString gauge_text(double fraction, double maximum) {
    // The fraction is rounded to four decimals first: a third of 300 reads 99.99, not 100.
    return number_text(rounded(rounded(fraction, 4) * maximum, 2));
}

} // namespace dashboard
