/*
 * Works out the figures of an executive view: its period and targets, the share of a target
 * reached, balances, monthly expenses, and the value and turnover of the stock. The sums are made
 * in the database, and the ratios here. ExecutiveView::follow sets the period and bossdate that
 * inventory later reads, so it has to run first.
 */
#include "figures/executive.h"

#include "platform/text.h"

namespace dashboard {
namespace {

// A year counts 365 or 366 days and a month 28 to 31, by the start of the period. Any other
// bossdate, or none, counts 30.
int days_of_period(const ExecutiveView& view) {
    if (view.bossdate == "按年") return date_of(view.period.start).daysInYear();
    if (view.bossdate == "按月") return date_of(view.period.start).daysInMonth();
    return 30;
}

} // namespace

void ExecutiveView::follow(const std::optional<Settings>& settings, const QString& today) {
    // Without settings, the targets and bossdate keep the values they had.
    if (settings) {
        bossdate = settings->bossdate;
        saletarget = settings->saletarget;
        profittarget = settings->profittarget;
        buytarget = settings->buytarget;
    }
    QString kind = bossdate.value_or(QString());
    // With no kind set, the day of the month decides: the 9th still shows the year, the 10th the
    // month. The choice is not written back to bossdate. A kind other than these two leaves the
    // period as it was.
    if (kind.isEmpty()) kind = date_of(today).day() < 10 ? "按年" : "按月";
    if (kind == "按年") period = *period_of("今年", today);
    if (kind == "按月") period = *period_of("本月", today);
}

Decimal target_share(Decimal amount, const Number& target) {
    // Targets are in units of ten thousand: an amount of 200,000 against a target of 50 gives 0.4.
    // The share is capped at 1, and a target that is null, zero or negative gives 0 instead of a
    // division by it.
    return target > 0 ? std::min(amount / (*target * 10'000), Decimal{1}) : 0;
}

Balances balances(Transaction& sqlca) {
    const Row sums = sqlca.select_row(
        {"select (select sum(c_qk) from customer_come where ?), (select sum(s_qk) from supplier_come where ?)",
         all_time.covers("c_date"), all_time.covers("s_date")});
    return {sums[0].or_zero(), sums[1].or_zero()};
}

Monthly monthly_expenses(Transaction& sqlca, int year) {
    Monthly months = monthly_sums(sqlca, year, "total", "mdate", "castinout where type = 'castout'");
    // Months without a sum are null and become 0.
    for (Number& month : months) month = month.value_or(0);
    return months;
}

Inventory inventory(Transaction& sqlca, const ExecutiveView& view, QDate today) {
    const QString not_stopped = "否"; // bound, as a literal would be at the mercy of the server's code page
    const Sql stock_value{R"(select sum(stock.p_qty * stock.p_price)
                               from product_store stock join product on product.p_id = stock.p_id
                               where product.p_stop = ? and stock.p_qty > 0)",
                          not_stopped};
    // The null check matters: "not in" is never true against a list that contains a null, so a
    // single line without a product would bring the sluggish value to 0.
    const Sql moved{R"(select line.p_id from main join main_product line on line.num = main.num
                       where main.type in ('sale', 'kcout') and main.mdate >= ? and line.p_id is not null)",
                    date_text(today.addDays(-90))};
    const Sql stocked{R"(select count(1) from product
                           where p_stop = ? and p_id in (select p_id from product_store where p_qty > 0))",
                      not_stopped};
    // Rows that lack either amount are left out, so that total minus profit is the cost of the
    // same set of rows.
    const Sql goods_out{R"(select sum(total) as total, sum(profit) as profit from main
                           where type in ('sale', 'kcout') and flag = '1' and ?
                             and total is not null and profit is not null)",
                        view.period.covers("mdate")};
    // The second use of stock_value is extended by a further "and", so that statement must go on
    // ending in its where clause.
    const Row sums =
        sqlca.select_row({"select (?), (? and stock.p_id not in (?)), (?), total, profit from (?) goods_out",
                          stock_value, stock_value, moved, stocked, goods_out});

    // Total less profit is the cost of the goods that went out. A stock of 20,000 against a cost
    // of 60,000 in 30 days lasts 10 days; without a positive cost the turnover is 0.
    const Decimal value = sums[0].or_zero(), cost = sums[3].or_zero() - sums[4].or_zero();
    return {.value = value,
            .turnover_days = cost > 0 ? (days_of_period(view) * value / cost).round() : 0,
            .sluggish_value = sums[1].or_zero(),
            .products = sums[2].or_zero()};
}

} // namespace dashboard
