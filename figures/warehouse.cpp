/*
 * Counts open and overdrawn lines and sums up stock and moved quantities. The line functions
 * return what follows "from", complete with its condition, so that one text can serve a count here
 * and a list elsewhere. The last three functions turn lists of categories or periods into rows of
 * a derived table, which lets one statement answer for many of them, and then bring the answers
 * back into the order of the input.
 */
#include "figures/warehouse.h"

#include "figures/ranking.h"
#include "host/templates.h"

namespace dashboard {
namespace {

Decimal count_of(Transaction& sqlca, const Sql& source) {
    return sqlca.select_row({"select count(1) from ?", source})[0].or_zero();
}

// `condition` can hold further values of its own, as in unissued_lines(), which adds that the plan
// is unfinished. Without that part, lines of finished plans are included.
Sql material_lines(const Sql& condition) {
    return {R"(material_plan join material_plan_product line on line.num = material_plan.num
               where material_plan.flag = '1' and ?)",
            condition};
}

} // namespace

Sql undelivered_lines(const QString& type) {
    return {"main join main_product line on line.num = main.num where ? and ?", confirmed(type),
            below("line.p_outed + line.p_endqty", "line.p_qty")};
}

Sql unissued_lines() {
    return material_lines({"material_plan.finish = '0' and ?", below("line.p_outed", "line.p_qty")});
}

// Negating the comparison makes equality count: with a level of 5 and a quantity of 5, the level
// is not below the quantity, so the record is a warning.
Decimal count_stock_warnings(Transaction& sqlca) {
    return count_of(sqlca, {"(?) stock where not (?)", d_product_storeyj.query({}),
                            below("product_store_p_lowqty", "product_store_p_qty")});
}

WarehouseCounters warehouse_counters(Transaction& sqlca) {
    const Sql uncompleted_lines{R"(product_plan join product_plan_product line on line.num = product_plan.num
                                   where product_plan.flag = '1' and product_plan.finish = '0' and ?)",
                                below("line.p_outed", "line.p_qty")};
    // For to_return the two columns swap places: a line planned at 10 with 12 issued is counted,
    // one with 10 issued is not.
    return {.to_complete = count_of(sqlca, uncompleted_lines),
            .to_ship = count_of(sqlca, undelivered_lines("order")),
            .to_return = count_of(sqlca, material_lines(below("line.p_qty", "line.p_outed"))),
            .stock_warnings = count_stock_warnings(sqlca)};
}

std::vector<CategoryStock> stock_by_category(Transaction& sqlca, const QStringList& categories, std::size_t at_most) {
    std::vector<CategoryStock> stock;
    // SQLite takes at most 500 terms in a compound select; each category binds three values.
    constexpr qsizetype a_statement = 500;
    // With 1200 categories the statements take 500, 500 and 200. An empty list or an `at_most` of
    // 0 runs none, so the "in" list is never empty.
    for (qsizetype first = 0; first < categories.size() && stock.size() < at_most; first += a_statement) {
        const QStringList some = categories.mid(first, a_statement);
        std::vector<Sql> chosen;
        // The size before the insertion is the place, from 0. It starts again in each statement,
        // and the order still holds because the statements run in the order of the list.
        for (const QString& name : some) chosen.emplace_back("select ? as place, ? as name", chosen.size(), name);
        const Rows rows = sqlca.select({R"(select chosen.name, stock.p_sort, stock.total
                                           from (?) chosen
                                           join (select product.p_sort, sum(product_store.p_total) as total
                                                 from product join product_store on product_store.p_id = product.p_id
                                                 where product.p_sort in (?) group by product.p_sort) stock
                                             on stock.p_sort = chosen.name
                                           order by chosen.place)",
                                        Sql::join(chosen, " union all "), some});
        for (const Row& row : rows) stock.push_back({row[0].or_empty(), row[1].or_empty(), row[2].number()});
    }
    // The limit is tested only between statements, so the last one can bring more rows than were
    // wanted.
    if (stock.size() > at_most) stock.resize(at_most);
    return stock;
}

std::vector<Number> moved_quantities(Transaction& sqlca, const QString& type, const std::vector<Period>& periods) {
    // Without periods the derived table below would have no select in it.
    if (periods.empty()) return {};
    // The periods as rows, each of which runs one subquery through the indexes. Grouped by period in one pass, the
    // documents would have to be told apart in each period first, and a server would hash the lines of all years.
    std::vector<Sql> rows;
    for (const Period& period : periods)
        rows.emplace_back("select ? as first_day, ? as last_day", period.start, period.end);
    // Both days of a period are included. A period without documents still gives a row, with a
    // null sum.
    const Rows sums = sqlca.select({R"(select periods.first_day,
                                              (select sum(p_qty) from main_product where num in (
                                                   select num from main
                                                   where ? and main.mdate between periods.first_day and periods.last_day))
                                       from (?) periods)",
                                    confirmed(type), Sql::join(rows, " union all ")});
    std::vector<Number> quantities(periods.size());
    for (const Row& sum : sums) {
        // The query has no "order by", so a row finds its period by its first day, not by its
        // position. Two periods with the same start would both be written to the first.
        const auto period = std::ranges::find(periods, sum[0].or_empty(), &Period::start);
        if (period != periods.end()) quantities[period - periods.begin()] = sum[1].number();
    }
    return quantities;
}

Monthly monthly_quantities(Transaction& sqlca, int year, const QString& type) {
    std::vector<Period> months;
    for (int month = 1; month <= 12; ++month) months.push_back(month_of(year, month));
    Monthly sums;
    // The periods go in from January to December and the quantities come back in that order, so
    // index 0 is January.
    std::ranges::copy(moved_quantities(sqlca, type, months), sums.begin());
    return sums;
}

} // namespace dashboard
