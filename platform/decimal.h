#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace dashboard {

/// An exact decimal number of up to 26 digits before the point and 12 after it. Money and quantities are never doubles.
///
/// Leaving that range throws std::overflow_error, dividing by zero std::range_error. A product or quotient that needs
/// more places keeps a trace of them in its last digit, so that a later round(), ceiling() or whole() gives what it
/// would give on the true value.
class Decimal {
public:
    static constexpr int places = 12;

    constexpr Decimal() = default;
    constexpr Decimal(std::integral auto whole) : units_(whole * one) {}

    /// Reads "-12.50" or "1.2e3"; nothing when the text is no number.
    static std::optional<Decimal> parse(QStringView text);
    /// The decimal that a double stands for, without its binary error: 0.1 + 0.7 is 0.8.
    static Decimal from_double(double value);

    /// Halves go away from zero.
    [[nodiscard]] Decimal round(int digits = 0) const;
    [[nodiscard]] Decimal ceiling() const;
    /// Cut toward zero, as when it is fetched into a whole number.
    [[nodiscard]] Decimal whole() const { return from_units(units_ - units_ % one); }
    [[nodiscard]] Decimal abs() const { return units_ < 0 ? -*this : *this; }

    /// Cut toward zero.
    qint64 to_int64() const;
    double to_double() const;
    /// Plain digits without grouping, with a point only where there are decimals.
    QString to_string() const;

    Decimal operator-() const { return Decimal{} - *this; }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend constexpr std::strong_ordering operator<=>(Decimal, Decimal) = default;

private:
    using Units = __int128;
    static constexpr Units one = 1'000'000'000'000;

    static constexpr Decimal from_units(Units units) {
        Decimal decimal;
        decimal.units_ = units;
        return decimal;
    }

    Units units_ = 0;
};

/// 0.1_dec
Decimal operator""_dec(const char* digits);

/// Writes a number with a display mask such as "#,##0.00", "#,##0.##" or "0.0%". Halves go away from zero, "#" after
/// the point drops trailing zeros and a bare point, and a negative number that rounds to 0 loses its sign.
QString format(Decimal value, QStringView mask);

} // namespace dashboard
