#include "figures/monthly.h"

namespace dashboard {

void add_to(Number& sum, const Number& term) {
    if (term) sum = sum.value_or(0) + *term;
}

Monthly monthly_sums(Transaction& sqlca, int year, const Sql& amount, const Sql& date, const Sql& source) {
    std::array<Period, 12> months;
    for (int month = 1; month <= 12; ++month) months[month - 1] = month_of(year, month);

    // Grouped by day: an index on the date delivers the days in order, while months would have to be sorted.
    const Period whole_year{months.front().start, months.back().end};
    const Rows days =
        sqlca.select({"select ?, sum(?) from ? and ? group by ?", date, amount, source, whole_year.covers(date), date});

    Monthly sums;
    for (const Row& day : days) {
        const auto month = std::ranges::find_if(months, [&](const Period& p) { return p.contains(day[0].or_empty()); });
        if (month != months.end()) add_to(sums[month - months.begin()], day[1].number());
    }
    return sums;
}

} // namespace dashboard
