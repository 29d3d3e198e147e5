/*
 * Checks the rules that turn names of periods into dates, sum a ledger by month and draw a
 * progress cell. The periods and the progress are worked out from the arguments alone, with
 * today's date passed in, while the monthly sums run as a query on a Ledger filled by the test.
 */
#include "figures/monthly.h"
#include "figures/progress.h"
#include "tests/support/ledger.h"

#include <gtest/gtest.h>

namespace dashboard {
namespace {

TEST(Period, FollowsItsName) {
    const struct {
        Text name;
        QString today;
        std::optional<Period> period;
    } cases[] = {{"今天", "2024-03-05", {{"2024-03-05", "2024-03-05"}}},
                 {"最近7天", "2024-03-05", {{"2024-02-27", "2024-03-05"}}},
                 {"最近30天", "2024-03-01", {{"2024-01-31", "2024-03-01"}}},
                 {"本月", "2024-02-29", {{"2024-02-01", "2024-02-29"}}},
                 {"今年", "2024-02-29", {{"2024-01-01", "2024-02-29"}}},
                 {"全部", "2024-02-29", {{"1900-01-01", "3000-01-01"}}},
                 {std::nullopt, "2024-03-09", {{"2024-02-08", "2024-03-09"}}},
                 {"", "2024-03-10", {{"2024-03-01", "2024-03-10"}}},
                 {" 本月", "2024-03-10", std::nullopt}};
    // 最近7天 starts seven days before today, so it takes in eight days. A null name means the last
    // 30 days, an empty one this month, and an unknown one, even by a leading space, gives no
    // period.
    for (const auto& c : cases) EXPECT_EQ(period_of(c.name, c.today), c.period) << qPrintable(c.name.value_or("null"));
}

TEST(Period, HasOneToBeComparedWith) {
    // Only the year or month changes and the day is kept, even where the calendar lacks it; as
    // text, 2024-02-31 still sorts after each day of February.
    EXPECT_EQ(year_before({"2024-01-01", "2024-02-29"}), (Period{"2023-01-01", "2023-02-29"}));
    EXPECT_EQ(month_before({"2024-01-01", "2024-01-15"}), (Period{"2023-12-01", "2023-12-15"}));
    EXPECT_EQ(month_before({"2024-03-01", "2024-03-31"}), (Period{"2024-02-01", "2024-02-31"}));
    EXPECT_EQ(days_before({"2024-03-01", "2024-03-01"}), (Period{"2024-02-29", "2024-02-29"}));
}

TEST(MonthlySums, TellAnEmptyMonthFromZero) {
    Ledger ledger;
    ledger.run(R"(insert into castinout values ('a', '2024-01-01', 0.1), ('a', '2024-01-31', 0.7),
                  ('a', '2024-02-10', 5), ('a', '2024-02-11', -5), ('a', '2024-03-01', null), ('a', '2024-04', 9),
                  ('a', '2024-12-31', 3), ('a', '2023-12-31', 9), ('b', '2024-01-01', 9))");
    // January is exactly 0.8, where doubles would give 0.7999999999999999. February's 5 and -5
    // make a true 0, but March, with only a null, stays empty, as does April, whose date has no
    // day.
    Monthly expected{0.8_dec, 0};
    expected[11] = 3;
    EXPECT_EQ(monthly_sums(ledger.sqlca, 2024, "total", "mdate", "castinout where type = 'a'"), expected);
}

TEST(ProgressCell, RoundsUpAndStopsAt99) {
    const struct {
        Decimal done, quantity;
        QString text;
    } cases[] = {{1, 1000, "progress{1:#FF5021:RGB(255,255,255)}"},
                 {30, 100, "progress{30:#FF5021:RGB(255,255,255)}"},
                 {30.2_dec, 100, "progress{31:#0A93E7:RGB(255,255,255)}"},
                 {61, 100, "progress{61:#0AD71E:RGB(255,255,255)}"},
                 {995, 1000, "progress{99:#0AD71E:RGB(255,255,255)}"},
                 {70, 50, "progress{99:#0AD71E:RGB(255,255,255)}"},
                 {-1, 50, ""},
                 {5, 0, ""}};
    // 30.2 rounds up to 31 and so takes the next colour, while 99.5 would become 100 and is held
    // to 99.
    for (const auto& c : cases) EXPECT_EQ(progress_cell(progress(c.done, c.quantity)), c.text);
}

} // namespace
} // namespace dashboard
