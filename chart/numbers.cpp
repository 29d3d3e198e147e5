/*
 * Converts doubles to pixels, decimals and texts, removing the noise of binary fractions before it
 * can tip a rounding or show in a figure.
 */
#include "chart/numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dashboard {

int whole(double value) {
    // NaN passes through `clamp` and has no int, so it becomes 0; infinity becomes 32767.
    return std::isnan(value) ? 0 : int(std::clamp(value, -32767.0, 32767.0));
}

double without_binary_error(double value) {
    if (!std::isfinite(value) || value == std::trunc(value)) return value;
    char digits[32];
    // Precision 14 after the leading digit makes 15 significant digits, few enough to drop the
    // error of a multiplication.
    const char* end = std::to_chars(digits, std::end(digits), value, std::chars_format::scientific, 14).ptr;
    std::from_chars(digits, end, value);
    return value;
}

double rounded(double value, int decimals) {
    const double factor = std::pow(10, decimals);
    // 1.005 * 100 falls just short of 100.5; cleaned first, it rounds to 101 and gives 1.01.
    return std::round(without_binary_error(value * factor)) / factor;
}

QString number_text(double value) {
    // The test for 0 also catches negative zero, which would otherwise print a sign.
    return value == 0 ? "0" : QString::number(without_binary_error(value), 'f', QLocale::FloatingPointShortest);
}

} // namespace dashboard
