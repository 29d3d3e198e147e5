/*
 * Checks decimal arithmetic, parsing, conversion from double and formatting by mask against exact
 * decimal literals, with inputs chosen so that an error in a far digit changes the expected
 * result.
 */
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace dashboard {
namespace {

TEST(Decimal, RoundsAQuotientAsItsTrueValue) {
    for (int i = 1; i <= 1000; ++i) EXPECT_EQ((Decimal{3 * i} / i).whole(), 3);
    EXPECT_EQ((Decimal{7} / 100 * 100).ceiling(), 7);
    // The quotient times 100 is 7.0000000000001, so the ceiling is 8 only if that last digit
    // survives the division.
    EXPECT_EQ((70000000.000001_dec / 1'000'000'000 * 100).ceiling(), 8);
    // The quotient is 0.124999999999999. Rounding it first to 0.125 and then to two places would
    // give 0.13.
    EXPECT_EQ((124999999.999999_dec / 1'000'000'000).round(2), 0.12_dec);
    EXPECT_EQ((Decimal{-1} / 8).round(2), -0.13_dec);
    EXPECT_EQ(999999999999.999999_dec * 1000.5_dec, 1000499999999999.9989995_dec);
}

TEST(Decimal, RefusesWhatItCannotHold) {
    EXPECT_THROW(1e20_dec * 1e20_dec, std::overflow_error);
    EXPECT_THROW(Decimal{1} / 0, std::range_error);
    for (const QString text : {"", "-", ".", "1.2.3", "12元", "1e"}) EXPECT_EQ(Decimal::parse(text), std::nullopt);
}

TEST(Decimal, DropsTheBinaryErrorOfADouble) {
    EXPECT_EQ(Decimal::from_double(0.1 + 0.7), 0.8_dec);
    EXPECT_EQ(Decimal::from_double(1000000.1 + 0.7), 1000000.8_dec);
    EXPECT_EQ(Decimal::from_double(-1234567890.123456), -1234567890.123456_dec);
}

TEST(Decimal, FollowsTheMask) {
    // Halves round away from zero, so 12.35% becomes 12.4%, and a negative value that rounds to
    // zero loses its sign.
    const struct {
        Decimal value;
        QString mask, text;
    } cases[] = {{1234567.005_dec, "#,##0.00", "1,234,567.01"},
                 {-0.004_dec, "#,##0.00", "0.00"},
                 {-1234.5_dec, "#,##0.##", "-1,234.5"},
                 {999.999_dec, "#,##0.##", "1,000"},
                 {0.1235_dec, "0.0%", "12.4%"},
                 {0, "#0.0", "0.0"},
                 {3, "00", "03"}};
    for (const auto& c : cases) EXPECT_EQ(format(c.value, c.mask), c.text);
}

} // namespace
} // namespace dashboard
