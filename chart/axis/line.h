#pragma once

#include "chart/axis/axes.h"

namespace dashboard {

/// A value stands above its point, or below it when the line has fallen; where that place is taken, at the next.
void draw_line_values(Painting& p, const Axes& axes, const Series& series, const QPolygon& points);

/// Draws one series as a line that breaks at its nulls, and records its points.
void draw_line_series(Painting& p, const Axes& axes, int row);

} // namespace dashboard
