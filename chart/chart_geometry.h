#pragma once

#include <QPolygon>
#include <QRect>
#include <QStringList>

#include <vector>

namespace dashboard {

/// A circle by the square that holds it.
struct Disc {
    QPoint corner;
    int diameter = 0;

    QPoint centre() const { return corner + QPoint(diameter / 2, diameter / 2); }
};

/// Where a painting put things, in pixels. The hit test has no geometry but this.
struct ChartGeometry {
    QSize surface;
    QRect plot;           ///< The surface less the margins and the title band; axes round it up to whole cells.
    int title_height = 0; ///< Stays when the title is cleared, and keeps the legend in its place.

    std::vector<std::vector<QRect>> bars; ///< By series and category.
    std::vector<QPolygon> points;         ///< By series and category; those of a scatter chart are one series.
    std::vector<std::vector<bool>> gaps;  ///< By series and category: a line has no point there, its value is null.
    std::vector<Disc> discs;              ///< The pie, the rose, or each ring or gauge.
    std::vector<int> sweeps;              ///< Of the slices, in degrees; they add up to 360.

    std::vector<QRect> labels;             ///< The room that value labels have taken.
    std::vector<QStringList> slice_labels; ///< By slice, the lines of its label; none where it has none.
    std::vector<QPolygon> leaders;         ///< By slice, the line to its label; none where it has no label.
    QString tooltip;

    /// Whether a line breaks at a point; what was not painted is no gap.
    bool gap(size_t row, size_t index) const {
        return row < gaps.size() && index < gaps[row].size() && gaps[row][index];
    }
};

/// What the pointer was last over, until it leaves the chart. It outlives the data, so it may name what is gone.
struct Hover {
    QPoint pointer;
    int row = 0;     ///< The series, counted from 1; 0 for none, and on the bars and points of a single series.
    int index = 0;   ///< The category, slice or point, counted from 1; 0 for none.
    int pie_out = 0; ///< How far the last slice is pulled out.
};

} // namespace dashboard
