#pragma once

#include <QString>

namespace dashboard {

/// Cuts a coordinate or an angle toward zero. However wild the data, the result fits 16 bits.
int whole(double value);

/// The decimal that a result stands for: 0.29 * 100 is 29, not 28.999999999999996.
double without_binary_error(double value);

/// Halves go away from zero.
double rounded(double value, int decimals);

/// Plain digits without grouping or exponent, with a point only where there are decimals.
QString number_text(double value);

} // namespace dashboard
