#pragma once

#include "chart/axis/axes.h"

namespace dashboard {

/// Draws one series as a line with its values, and answers its points.
QPolygon draw_line_series(Painting& p, const Axes& axes, int row);

} // namespace dashboard
