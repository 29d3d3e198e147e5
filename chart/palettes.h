#pragma once

#include "platform/look.h"

#include <vector>

namespace dashboard {

/// The built-in palette 1 to 14; empty for any other number.
std::vector<Color> built_in_palette(int number);

/// Never black, which counts as no colour.
Color random_color();

} // namespace dashboard
