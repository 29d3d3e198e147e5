#pragma once

#include <vector>

namespace dashboard {

/// The ticks of an axis from 0 to the first that reaches `ld_max`: at most ten steps of 3 × 10ⁿ, or else of 10ⁿ.
/// Only the tick 0 when the maximum is not above it.
std::vector<double> uf_get_split(double ld_max);

} // namespace dashboard
