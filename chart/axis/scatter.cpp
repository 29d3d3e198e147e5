/*
 * Draws a scatter chart from two series, the x and the y of its points, each scaled against the
 * last tick of its axis. The centres are recorded as one series, in which `hit_point` finds the
 * index that `hover` brings back to a later painting. With fewer than two series there is only the
 * title.
 */
#include "chart/axis/axes.h"
#include "chart/axis/scale.h"
#include "chart/numbers.h"
#include "chart/renderers.h"

namespace dashboard {

void uf_chart_scatter(Painting& p) {
    if (p.model.series.size() < 2) return p.uf_draw_title();
    const Series &xs = p.model.series[0], &ys = p.model.series[1];
    const std::vector<double> x_ticks = uf_get_split(largest(xs));
    const Axes axes(p.geometry.plot, uf_get_split(largest(ys)), value_texts({x_ticks.begin(), x_ticks.end()}),
                    Axes::on_lines);
    uf_draw_axis(p, axes);
    if (!axes.has_grid()) return;

    const int size = std::max(8, axes.plot.width() / 50);
    QPolygon& points = p.geometry.points.emplace_back();
    for (int i = 0; i < std::ssize(xs); ++i) {
        // Points move in hundredths of an axis, and one below 0 stands on the axis, which goes no further.
        const auto share = [](const std::optional<double>& value, double top) {
            // A value of 37 on an axis that ends at 90 has the share 0.41, which is 205 of 500
            // pixels. A null counts as 0.
            return rounded(std::max(0.0, value.value_or(0)) / top, 2);
        };
        const double x = axes.plot.x() + axes.plot.width() * share(xs[i], x_ticks.back());
        const double y = axes.base() - axes.plot.height() * share(ys[i], axes.ticks.back());
        points << QPoint(whole(x), whole(y));
        p.drw.DRW_SetAlpha(p.hover.index == i + 1 ? 100 : 200);
        p.drw.DRW_DrawEllipse({whole(x - size / 2.0), whole(y - size / 2.0), size, size}, {p.color(i), 2},
                              Drawing::filled);
    }
    // A point that lacks a coordinate is drawn on the axis but gets no tooltip. The index may also
    // outlive the data, so it is checked first.
    if (const int i = p.hover.index - 1; i >= 0 && i < std::ssize(xs) && xs[i] && ys[i])
        p.draw_tooltip("(" + number_text(*xs[i]) + "," + number_text(*ys[i]) + ")");
}

} // namespace dashboard
