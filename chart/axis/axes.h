#pragma once

#include "chart/painting.h"

namespace dashboard {

/// The grid of an axis chart, through which values become pixels.
struct Axes {
    enum Categories { on_lines, in_bands };

    /// Rounds the plot up to whole cells, to the right and downward.
    Axes(const QRect& area, std::vector<double> ticks, QStringList labels, Categories categories);

    QRect plot;
    std::vector<double> ticks; ///< From 0 up.
    QStringList labels;
    Categories categories;
    QSize cell{0, 0};

    int rows() const { return int(ticks.size()) - 1; }
    int columns() const { return int(labels.size()) - (categories == on_lines ? 1 : 0); }
    bool has_grid() const { return rows() != 0 && columns() != 0; }

    int base() const { return plot.y() + plot.height(); }
    int right() const { return plot.x() + plot.width(); }
    /// Where a category's cell begins.
    int left_of(int category) const { return plot.x() + category * cell.width(); }
    /// Where its point and its label stand.
    int x_of(int category) const { return left_of(category) + (categories == in_bands ? cell.width() / 2 : 0); }
    /// A value below 0 stands at the base line, since the axis has no room below it.
    double height_of(double value) const;
    int y_of(double value) const;
    /// The value at a height, as a tooltip gives it: with two decimals, or none when it is whole.
    QString text_at(int y) const;
};

/// The axes for the chart's series. A stacked chart reaches the sum of the series' maxima.
Axes axes_of(const Painting& p, Axes::Categories categories, bool stacked = false);

/// Draws the title, the axes, the grid, the cross-hair at the pointer and the labels.
void uf_draw_axis(Painting& p, const Axes& axes);

/// Draws the names of the series in a row that ends above the plot's right edge.
void uf_draw_legend(Painting& p);

/// The texts of a series' values; empty for null.
QStringList value_texts(const Series& series);

} // namespace dashboard
