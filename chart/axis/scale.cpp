#include "chart/axis/scale.h"

#include "chart/numbers.h"

#include <algorithm>
#include <cmath>

namespace dashboard {

std::vector<double> uf_get_split(double ld_max) {
    std::vector<double> ticks{0};
    if (!(ld_max > 0)) return ticks;
    ld_max = std::min(ld_max, 1e300); // the last tick has to be finite

    // The rule counts digits, so the maximum is made whole first.
    constexpr qsizetype most_decimals = 9;
    const double factor = std::pow(10, std::min(number_text(ld_max).section('.', 1).size(), most_decimals));
    const double maximum = std::ceil(without_binary_error(ld_max * factor));
    const double magnitude = std::pow(10, number_text(maximum).size() - 1);

    double step = std::max(1.0, magnitude / 10) * 3;
    if (maximum / step > 10) step = magnitude;
    for (int i = 1; i <= std::ceil(maximum / step); ++i) ticks.push_back(i * step / factor);
    return ticks;
}

} // namespace dashboard
