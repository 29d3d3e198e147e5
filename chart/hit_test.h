#pragma once

#include "chart/chart_geometry.h"

namespace dashboard {

class Drawing;

/// A series and a category, as in `Hover`.
struct Hit {
    int row = 0;
    int index = 0;

    bool operator==(const Hit&) const = default;
};

/// Which of the area bands that overlap under the pointer holds it.
enum class Bands { lowest, last };

// What lies under the pointer, counted from 1; 0 for nothing. Where series overlap, the last wins; bands may differ.

Hit hit_bar(const ChartGeometry& geometry, QPoint pointer);
/// A point gives its category, the line between two points only its series; a gap has neither.
Hit hit_line(const ChartGeometry& geometry, QPoint pointer);
int hit_band(const ChartGeometry& geometry, QPoint pointer, Drawing& drw, Bands overlap);
int hit_point(const ChartGeometry& geometry, QPoint pointer);
int hit_slice(const ChartGeometry& geometry, QPoint pointer, bool ring);

/// The direction of `to` as seen from `from`, in degrees clockwise from three o'clock, from 0 to below 360.
double uf_angle(QPoint to, QPoint from);

} // namespace dashboard
