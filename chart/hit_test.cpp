/*
 * Finds what lies under the pointer from the pixels that the last painting recorded, without the
 * data. Bars and lines are searched through all series, a later hit replacing an earlier one.
 * Bands and slices are walked in order, each beginning where the one before it ended.
 */
#include "chart/hit_test.h"

#include "platform/drawing.h"

#include <QLineF>

#include <cmath>
#include <numbers>

namespace dashboard {
namespace {

double distance(QPoint a, QPoint b) {
    return QLineF(a, b).length();
}

/// The border is outside, and so is all of a bar that hangs below the axis.
bool inside(const QRect& bar, QPoint pointer) {
    // A bar with left 10 and width 5 holds the columns 11 to 14, as `right()` is 14. A negative
    // height puts `bottom()` above `top()`, so no row passes.
    return bar.left() < pointer.x() && pointer.x() <= bar.right() && bar.top() < pointer.y() &&
           pointer.y() <= bar.bottom();
}

bool on_segment(QPoint from, QPoint to, QPoint pointer) {
    // The columns of both end points are excluded, so a vertical segment is never hit.
    if (pointer.x() == from.x() || pointer.x() == to.x()) return false;
    return std::abs(int(uf_angle(pointer, from)) - int(uf_angle(to, pointer))) <= 2;
}

} // namespace

Hit hit_bar(const ChartGeometry& geometry, QPoint pointer) {
    Hit hit;
    for (int row = 0; const auto& bars : geometry.bars) {
        ++row;
        const auto bar = std::ranges::find_if(bars, [&](const QRect& bar) { return inside(bar, pointer); });
        if (bar != bars.end()) hit = {geometry.bars.size() > 1 ? row : 0, int(bar - bars.begin()) + 1};
    }
    return hit;
}

Hit hit_line(const ChartGeometry& geometry, QPoint pointer) {
    Hit hit;
    for (int row = 0; const QPolygon& points : geometry.points) {
        const int series = row++;
        // False past the last point too, so asking for `i + 1` needs no check of its own.
        const auto drawn = [&](int i) { return i < points.size() && !geometry.gap(series, i); };
        for (int i = 0; i < points.size(); ++i) {
            if (!drawn(i)) continue;
            if (distance(points[i], pointer) < 4) {
                hit = {geometry.points.size() > 1 ? row : 0, i + 1};
                break;
            }
            if (drawn(i + 1) && on_segment(points[i], points[i + 1], pointer)) {
                // Unlike a point, the line of a single series reports row 1, not 0;
                // `draw_line_series` compares with that to make it bolder.
                hit.row = row;
                break;
            }
        }
    }
    return hit;
}

int hit_band(const ChartGeometry& geometry, QPoint pointer, Drawing& drw, Bands overlap) {
    const QRect& plot = geometry.plot;
    const int base = plot.y() + plot.height();
    QPolygon lower{{plot.x(), base}, {plot.x() + plot.width(), base}};
    int hit = 0;
    for (int row = 0; const QPolygon& upper : geometry.points) {
        ++row;
        // The outline runs along the lower edge and back along the upper one: a, b below and c, d,
        // e above are added as a, b, e, d, c. In plain order the edges would cross.
        for (const QPoint point : std::as_const(lower)) drw.DRW_AddPoint(point);
        for (auto point = upper.rbegin(); point != upper.rend(); ++point) drw.DRW_AddPoint(*point);
        if (drw.DRW_PointInPolygon(pointer)) {
            hit = row;
            if (overlap == Bands::lowest) break;
        }
        // Each band stands on the one before it; only the first stands on the base of the plot.
        lower = upper;
    }
    return hit;
}

int hit_point(const ChartGeometry& geometry, QPoint pointer) {
    if (geometry.points.empty()) return 0;
    const QPolygon& points = geometry.points.front();
    // A plot 600 wide gives 12 pixels, the whole diameter of a scatter circle there, so a near
    // miss counts. The first point in reach wins, not the nearest.
    const int reach = std::max(5, geometry.plot.width() / 50);
    const auto point = std::ranges::find_if(points, [&](QPoint point) { return distance(point, pointer) < reach; });
    return point == points.end() ? 0 : int(point - points.begin()) + 1;
}

int hit_slice(const ChartGeometry& geometry, QPoint pointer, bool ring) {
    if (geometry.sweeps.empty()) return 0;
    const Disc& pie = geometry.discs.front();
    // A radius, though taken from the diameter: a ring 200 wide has a hole of radius 60 and is hit
    // from 60 to below 100.
    const int hole = ring ? pie.diameter * 3 / 10 : 0;
    const double radius = distance(pie.centre(), pointer);
    if (radius >= pie.diameter / 2.0 || radius < hole) return 0;

    const double angle = uf_angle(pointer, pie.centre());
    for (int index = 0, begin = 0; const int sweep : geometry.sweeps) {
        ++index;
        // A shared border belongs to the earlier slice: with sweeps of 90 and 270, the angle 90 is
        // in the first.
        if (begin <= angle && angle <= begin + sweep) return index;
        begin += sweep;
    }
    return 0;
}

double uf_angle(QPoint to, QPoint from) {
    const QPoint step = to - from;
    // Since y grows downward, positive angles run clockwise: straight below is 90, and straight
    // above is -90, which becomes 270.
    const double degrees = std::atan2(step.y(), step.x()) / std::numbers::pi * 180;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace dashboard
