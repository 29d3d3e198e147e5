/*
 * Turns the chart's series into a grid and draws what surrounds the data. axes_of picks the scale,
 * Axes fits whole cells to it, and the renderers convert values to pixels through the result.
 * uf_draw_axis has to run before uf_draw_legend, because it stores the rounded plot in p.geometry,
 * from which the legend takes its right edge.
 */
#include "chart/axis/axes.h"

#include "chart/axis/axis_labels.h"
#include "chart/axis/scale.h"
#include "chart/numbers.h"

#include <cmath>

namespace dashboard {
namespace {

constexpr int axis_alpha = 220;

void draw_grid(Painting& p, const Axes& axes) {
    const auto vertical = [&](int x, const Drawing::Pen& pen) {
        p.drw.DRW_DrawLine({x, axes.plot.y()}, {x, axes.base()}, pen);
    };
    const auto horizontal = [&](int y, const Drawing::Pen& pen) {
        p.drw.DRW_DrawLine({axes.plot.x(), y}, {axes.right(), y}, pen);
    };
    const Drawing::Pen pen{p.chart.il_axiscolor};
    vertical(axes.plot.x(), pen);
    horizontal(axes.base(), pen);

    // Lines of one direction alone still close the frame.
    const bool verticals = p.chart.ib_drawgridv, horizontals = p.chart.ib_drawgridh;
    p.drw.DRW_SetAlpha(120);
    for (int i = 1; verticals && i <= axes.columns(); ++i) vertical(axes.left_of(i), pen);
    // Starts at the top edge and stops one short of the base line, which is already drawn.
    for (int i = 0; horizontals && i < axes.rows(); ++i) horizontal(axes.plot.y() + i * axes.cell.height(), pen);
    if (horizontals && !verticals) vertical(axes.right(), pen);
    if (verticals && !horizontals) horizontal(axes.plot.y(), pen);

    const QPoint pointer = p.hover.pointer;
    if (axes.plot.x() < pointer.x() && pointer.x() < axes.right() && axes.plot.y() < pointer.y() &&
        pointer.y() < axes.base()) {
        const Drawing::Pen cross_hair{RGB(240, 140, 10), 1, Drawing::dashed};
        p.drw.DRW_SetAlpha(160);
        vertical(pointer.x(), cross_hair);
        horizontal(pointer.y(), cross_hair);
    }
}

} // namespace

Axes::Axes(const QRect& area, std::vector<double> ticks, QStringList labels, Categories categories)
    : plot(area), ticks(std::move(ticks)), labels(std::move(labels)), categories(categories) {
    // Without rows or columns the divisions below would be by zero; the cell then stays 0 by 0 and
    // the plot keeps its given size.
    if (!has_grid()) return;
    // An area 500 wide with 7 columns gets cells of 72, and so a plot 504 wide.
    cell = {whole(std::ceil(double(area.width()) / columns())), whole(std::ceil(double(area.height()) / rows()))};
    plot.setSize({cell.width() * columns(), cell.height() * rows()});
}

double Axes::height_of(double value) const {
    // With a top tick of 100 and a plot 200 high, 25 becomes 50 pixels. A value above the top tick
    // is not cut off.
    return rows() > 0 && plot.height() > 0 ? std::max(0.0, value) / ticks.back() * plot.height() : 0;
}

int Axes::y_of(double value) const {
    return plot.height() > 0 ? whole(base() - height_of(value)) : 0;
}

QString Axes::text_at(int y) const {
    // The inverse of y_of: with the base at 300, a height of 200 and a top tick of 100, y 250
    // gives 25. The caller must have checked that the plot has a height.
    const double value = rounded(ticks.back() * (base() - y) / plot.height(), 2);
    return value == std::trunc(value) ? number_text(value) : QString::number(value, 'f', 2);
}

Axes axes_of(const Painting& p, Axes::Categories categories, bool stacked) {
    double maximum = 0;
    for (const Series& series : p.model.series) {
        const double top = std::ceil(largest(series));
        // The maxima may belong to different categories, so the stacked scale can exceed the
        // tallest pile: series 3, 1 and 1, 4 give 7, though the piles are 4 and 5.
        maximum = stacked ? maximum + top : std::max(maximum, top);
    }
    QStringList labels;
    for (const QString& label : p.model.labels) labels << label.trimmed();
    // Without a positive maximum the scale is made for 100, so that an empty chart still has ticks
    // to divide by.
    return {p.geometry.plot, uf_get_split(maximum > 0 ? maximum : 100), labels, categories};
}

void uf_draw_axis(Painting& p, const Axes& axes) {
    p.geometry.plot = axes.plot;
    p.drw.DRW_SetAlpha(axis_alpha);
    p.uf_draw_title();
    if (!axes.has_grid()) return;
    draw_grid(p, axes);
    // Set again because draw_grid leaves its own, weaker alpha behind.
    p.drw.DRW_SetAlpha(axis_alpha);
    draw_category_labels(p, axes);
    draw_scale_labels(p, axes);
}

void uf_draw_legend(Painting& p) {
    constexpr QSize swatch{16, 14};
    // Names are placed leftward from the plot's right edge, last series first, so that they read
    // in series order.
    int x = p.geometry.plot.x() + p.geometry.plot.width();
    // Names beyond the series are left from an earlier load.
    for (int i = int(std::min<qsizetype>(p.chart.is_legend.size(), std::ssize(p.model.series))) - 1; i >= 0; --i) {
        const QString& name = p.chart.is_legend.at(i);
        if (name.isEmpty()) continue;
        const QSize size = p.drw.DRW_CalcTextSize(name, box_font);
        const int y = std::max(p.chart.ii_padding - size.height() - 4, p.geometry.title_height + 2);
        x -= swatch.width() + size.width();
        p.drw.DRW_DrawRoundRect({{x, y}, swatch}, 0, p.color(i), Drawing::filled);
        p.uf_draw_text({{x + swatch.width(), y}, size}, name, label_font);
    }
}

QStringList value_texts(const Series& series) {
    QStringList texts;
    // A null keeps its place as an empty text, so that texts and values share their indexes.
    for (const auto& value : series) texts << (value ? number_text(*value) : QString());
    return texts;
}

} // namespace dashboard
