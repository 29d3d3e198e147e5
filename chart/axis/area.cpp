/*
 * Draws a stacked area chart by adding each series to running sums and filling the band between
 * the old and the new sums. The upper edges are also stored in p.geometry.points, one for each
 * series.
 */
#include "chart/axis/axes.h"
#include "chart/renderers.h"

namespace dashboard {

void uf_chart_area(Painting& p) {
    const Axes axes = axes_of(p, Axes::on_lines, /*stacked=*/true);
    uf_draw_axis(p, axes);

    const int rows = int(p.model.series.size());
    // The first series sets the number of points, so no later one may be shorter. A null adds 0:
    // values 3 and then null leave both edges at 3.
    std::vector<double> sums(rows > 0 ? p.model.series.front().size() : 0);
    const auto top_edge = [&] {
        QPolygon points;
        for (int i = 0; const double sum : sums) points << QPoint(axes.x_of(i++), axes.y_of(sum));
        return points;
    };
    for (int row = 0; row < rows; ++row) {
        QPolygon lower = top_edge();
        // Reversed, the lower edge runs right to left, so that joining it to the upper one gives
        // an outline that does not cross itself.
        std::ranges::reverse(lower);
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += p.model.series[row][i].value_or(0);
        const QPolygon upper = p.geometry.points.emplace_back(top_edge());

        const Color color = p.visible_color(row);
        const bool hovered = p.hover.row == row + 1;
        p.drw.DRW_SetAlpha(hovered ? 80 : p.chart.ii_alpha);
        p.draw_polygon(lower + upper, {color, hovered ? 2 : 1});
        p.drw.DRW_SetAlpha(p.chart.ii_alpha);
        p.draw_line(upper, color, hovered);
    }
    uf_draw_legend(p);
    if (p.hover.row >= 1 && p.hover.row <= rows && axes.plot.height() > 0)
        p.draw_tooltip(p.chart.is_legend.value(p.hover.row - 1) + "," + axes.text_at(p.hover.pointer.y()));
}

} // namespace dashboard
