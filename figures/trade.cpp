/*
 * Sums trade documents and ranks who and what they were for. The totals run their queries at once
 * through the transaction, while the rankings only return a query for the caller to run. A Flow
 * pairs a document type with its return type, so a net figure comes from asking the same thing
 * twice, once for each type.
 */
#include "figures/trade.h"

#include "figures/ranking.h"

namespace dashboard {
namespace {

// `name` is a column of main that both groups the ranking and ties the returns to it. The values
// must stay in the order of the question marks. A name without returns gets null there, not 0.
Sql top_by_total(const Sql& name, const Sql& condition, Flow flow, const Period& period) {
    return {R"(select name, amount, (select sum(total) from main where ? = best.name and ?)
               from (?) best order by place)",
            name, confirmed(flow.return_type, period),
            ranked_sums(5, name, "total", {"main where ? and ?", confirmed(flow.type, period), condition})};
}

} // namespace

DocumentTotals document_totals(Transaction& sqlca, const QString& type, const Period& period) {
    const Row sums = sqlca.select_row({R"(select count(1), sum(total), sum(profit),
                                                 sum(get), sum(afterpay), sum(beforepay), sum(qkall)
                                          from main where ?)",
                                       confirmed(type, period)});
    // The indexes follow the order of the select list. Without documents the sums are null, hence
    // or_zero(). Amounts of 70, 20 and 10 in get, afterpay and beforepay make 100 collected.
    return {.count = sums[0].or_zero(),
            .total = sums[1].or_zero(),
            .profit = sums[2].or_zero(),
            .collected = sums[3].or_zero() + sums[4].or_zero() + sums[5].or_zero(),
            .outstanding = sums[6].or_zero()};
}

Trade trade_of(Transaction& sqlca, Flow flow, const Period& period) {
    return {document_totals(sqlca, flow.type, period), document_totals(sqlca, flow.return_type, period)};
}

Monthly monthly_totals(Transaction& sqlca, const QString& type, int year) {
    return monthly_sums(sqlca, year, "total", "mdate", {"main where ?", confirmed(type)});
}

Monthly monthly_net_totals(Transaction& sqlca, Flow flow, int year) {
    Monthly months = monthly_totals(sqlca, flow.type, year);
    const Monthly returned = monthly_totals(sqlca, flow.return_type, year);
    // Rounding comes after the subtraction: 10.4 less 0.6 gives 10, where rounding both first
    // would give 9. A month with more returns than sales goes negative.
    for (std::size_t i = 0; i < months.size(); ++i)
        months[i] = (months[i].value_or(0) - returned[i].value_or(0)).round();
    return months;
}

Sql top_partners(Flow flow, const Period& period) {
    return top_by_total("customer", "1 = 1", flow, period);
}

Sql top_salesmen(const Period& period) {
    // The comparison also drops a null `handing`, since null <> '' is not true.
    return top_by_total("handing", "handing <> ''", selling, period);
}

Sql top_sold_products(const Period& period) {
    const auto lines_of = [&](const char* type) {
        return Sql{"main join main_product line on line.num = main.num where ?", confirmed(type, period)};
    };
    // The returns of all products in one pass, where a subquery for each of the five would go through them five times.
    return {R"(select (select min(p_name) from product where product.p_id = best.name), best.amount, returned.amount
               from (?) best
               left join (select line.p_id as name, sum(line.p_qty) as amount from ? group by line.p_id) returned
                 on returned.name = best.name
               order by best.place)",
            ranked_sums(5, "line.p_id", "line.p_qty", lines_of(selling.type)), lines_of(selling.return_type)};
}

} // namespace dashboard
