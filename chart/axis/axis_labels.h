#pragma once

#include "chart/axis/axes.h"

namespace dashboard {

/// The angle by which labels of these widths are turned: 0 when all fit the room, else 33 to 90 degrees, set by the
/// one that overflows least.
int label_angle(const std::vector<int>& widths, int room);

/// Below the plot. Names too long to hang turned in the margin are broken into lines instead.
void draw_category_labels(Painting& p, const Axes& axes);

/// Left of the plot, for the ticks above 0.
void draw_scale_labels(Painting& p, const Axes& axes);

} // namespace dashboard
