/*
 * Does exact decimal arithmetic on 128-bit whole numbers that count units of 10^-12, so 1.5 is
 * held as 1,500,000,000,000. The helpers plus(), minus() and times() throw where the plain
 * operators would overflow. Multiplication and division work on magnitudes and hand the cut result
 * to signed_result(), which marks lost digits and restores the sign.
 */
#include "platform/decimal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace dashboard {
namespace {

using Units = __int128;

/// Every whole number up to here is a double.
constexpr double exact_doubles = 9007199254740992.0;

[[noreturn]] void overflow() {
    throw std::overflow_error("decimal overflow");
}

Units plus(Units a, Units b) {
    Units sum;
    if (__builtin_add_overflow(a, b, &sum)) overflow();
    return sum;
}

Units minus(Units a, Units b) {
    Units difference;
    if (__builtin_sub_overflow(a, b, &difference)) overflow();
    return difference;
}

Units times(Units a, Units b) {
    Units product;
    if (__builtin_mul_overflow(a, b, &product)) overflow();
    return product;
}

Units magnitude(Units units) {
    // Negated through minus(), because the lowest __int128 has no positive counterpart and has to
    // throw.
    return units < 0 ? minus(0, units) : units;
}

Units power_of_ten(int exponent) {
    Units power = 1;
    while (exponent-- > 0) power = times(power, 10);
    return power;
}

/// A result that was cut short never ends in 0 or 5, where a later rounding would take it for an exact tie.
Units signed_result(Units cut, bool exact, bool negative) {
    // For example, 2.0000000000004 is cut to 2 and becomes 2.000000000001, so that ceiling() still
    // gives 3.
    if (!exact && cut % 5 == 0) cut = plus(cut, 1);
    return negative ? -cut : cut;
}

QString grouped(QString digits) {
    // Working from the right keeps the places still to come unshifted: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
    return digits;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+')) text = text.mid(1);

    short exponent = 0;
    if (const qsizetype e = text.indexOf('e', 0, Qt::CaseInsensitive); e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toShort(&ok);
        if (!ok) return std::nullopt;
        text = text.left(e);
    }

    const qsizetype point = text.indexOf('.');
    // Refuses an empty text and a lone point.
    if (text.size() == (point < 0 ? 0 : 1)) return std::nullopt;
    // For "12.50" this is 2 + 0 + 12 = 14. Its four digits bring it down to 10, and the
    // multiplication after the loop supplies the ten missing zeros.
    qsizetype wanted = (point < 0 ? text.size() : point) + exponent + places; // digits down to the last place
    Units units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        const int digit = text[i].unicode() - '0';
        if (digit < 0 || digit > 9) return std::nullopt;
        if (wanted > 0) units = plus(times(units, 10), digit);
        // The first digit past the last place rounds the magnitude, halves upward; later ones are
        // only checked to be digits.
        if (wanted == 0 && digit >= 5) units = plus(units, 1);
        --wanted;
    }
    units = times(units, power_of_ten(int(wanted)));
    return from_units(negative ? -units : units);
}

Decimal Decimal::from_double(double value) {
    if (!std::isfinite(value)) overflow();

    // Nearly every value comes straight from a column of six places.
    const double millionths = std::rint(value * 1e6);
    const bool large = std::abs(millionths) >= 1e15;
    // The division proves that six places give this very double. 0.1 + 0.7 fails the test, as it
    // lies just below 0.8, and its 15-digit text then reads as 0.8.
    if (!large && millionths / 1e6 == value) return from_units(Units{qint64(millionths)} * 1'000'000);

    // A double holds 15 digits for certain; only a large amount has a use for the next two.
    return *parse(QString::number(value, 'e', large ? QLocale::FloatingPointShortest : 14));
}

Decimal Decimal::round(int digits) const {
    // The step is one unit of the last digit kept, 10^10 for two digits. Half a step is added to
    // the magnitude before the cut, so -0.125 becomes -0.13.
    const Units step = power_of_ten(places - digits);
    const Units rounded = plus(magnitude(units_), step / 2) / step * step;
    return from_units(units_ < 0 ? -rounded : rounded);
}

Decimal Decimal::ceiling() const {
    // The cut toward zero is already the ceiling of a negative value: -2.1 gives -2, while 2.1
    // gives 3.
    return *this > whole() ? whole() + 1 : whole();
}

qint64 Decimal::to_int64() const {
    const Units cut = units_ / one;
    // This refuses the lowest qint64 too, whose magnitude is one more than the highest.
    if (magnitude(cut) > std::numeric_limits<qint64>::max()) overflow();
    return qint64(cut);
}

double Decimal::to_double() const {
    const Units millionths = units_ / 1'000'000;
    // Both operands are exact doubles here, so the one division gives the nearest double. Other
    // values take the slower way through text.
    if (millionths * 1'000'000 == units_ && magnitude(millionths) < exact_doubles) return double(millionths) / 1e6;
    return to_string().toDouble();
}

QString Decimal::to_string() const {
    // An __int128 has at most 39 digits, which leaves room for the point and the sign.
    char buffer[48];
    char* const end = std::end(buffer);
    char* begin = end;
    Units rest = magnitude(units_);
    // Digits are written from the right. Zeros are skipped until another digit has come, but not
    // from the units place on: 1.50 gives "1.5" and 0 gives "0".
    for (int place = 0; place <= places || rest > 0; ++place, rest /= 10) {
        if (place == places && begin != end) *--begin = '.';
        const int digit = int(rest % 10);
        if (digit != 0 || begin != end || place >= places) *--begin = char('0' + digit);
    }
    if (units_ < 0) *--begin = '-';
    return QString::fromLatin1(begin, end - begin);
}

Decimal operator+(Decimal a, Decimal b) {
    return Decimal::from_units(plus(a.units_, b.units_));
}

Decimal operator-(Decimal a, Decimal b) {
    return Decimal::from_units(minus(a.units_, b.units_));
}

Decimal operator*(Decimal a, Decimal b) {
    constexpr Units one = Decimal::one;
    const Units x = magnitude(a.units_), y = magnitude(b.units_);
    // In three parts, so that no step overflows unless the product does.
    const Units fractions = (x % one) * (y % one);
    // For 2.5 times 1.5 the parts are 2 × 1.5 = 3, 0.5 × 1 = 0.5 and 0.5 × 0.5 = 0.25, in all
    // 3.75. Only the last part can lose digits, so its remainder decides whether the result is
    // exact.
    const Units product = plus(plus(times(x / one, y), times(x % one, y / one)), fractions / one);
    return Decimal::from_units(signed_result(product, fractions % one == 0, (a < 0) != (b < 0)));
}

Decimal operator/(Decimal a, Decimal b) {
    if (b == 0) throw std::range_error("division by zero");
    const Units divisor = magnitude(b.units_);
    Units quotient = magnitude(a.units_) / divisor, rest = magnitude(a.units_) % divisor;
    // Long division, three places a turn: 1 / 3 starts with quotient 0 and rest 1, and each of the
    // four turns appends 333.
    for (int place = 0; place < Decimal::places; place += 3) {
        rest = times(rest, 1000);
        quotient = plus(times(quotient, 1000), rest / divisor);
        rest %= divisor;
    }
    return Decimal::from_units(signed_result(quotient, rest == 0, (a < 0) != (b < 0)));
}

Decimal operator""_dec(const char* digits) {
    // A raw literal keeps its digit separators, which parse() would refuse.
    return Decimal::parse(QString::fromLatin1(digits).remove('\'')).value();
}

QString format(Decimal value, QStringView mask) {
    const bool percent = mask.endsWith('%');
    if (percent) {
        mask.chop(1);
        value = value * 100;
    }
    const qsizetype point = mask.contains('.') ? mask.indexOf('.') : mask.size();
    const QStringView whole_mask = mask.left(point), fraction_mask = mask.mid(point + 1);

    // Rounding comes before the sign is looked at, so -0.004 under "0.00" is written as "0.00".
    value = value.round(int(fraction_mask.size()));
    const QString digits = value.abs().to_string();
    // to_string() ends without trailing zeros, so only the mask's zeros pad: 2.5 gets "50" under
    // "0.00" but "5" under "0.##".
    const QString fraction = digits.section('.', 1).leftJustified(fraction_mask.count('0'), '0');
    // A whole part of 0 starts empty and comes back only through a "0" in the mask: 0.5 is "0.5"
    // under "0.0" and ".5" under "#.0".
    QString text = value.whole() == 0 ? QString() : digits.section('.', 0, 0);
    text = text.rightJustified(whole_mask.count('0'), '0');
    if (whole_mask.contains(',')) text = grouped(text); // by thousands, wherever the comma stands

    if (!fraction.isEmpty()) text += '.' + fraction;
    if (value < 0) text.prepend('-');
    return percent ? text + '%' : text;
}

} // namespace dashboard
