/*
 * Builds queries, without running them, that sum a quantity by name and keep the largest groups.
 * The conditions name `main`, so whatever they are put into must have that table in scope.
 */
#include "figures/ranking.h"

namespace dashboard {

Sql confirmed(const QString& type) {
    return {"main.type = ? and main.flag = '1'", type};
}

Sql confirmed(const QString& type, const Period& period) {
    return {"? and ?", confirmed(type), period.covers("main.mdate")};
}

Sql ranked_sums(int count, const Sql& name, const Sql& amount, const Sql& source) {
    // Sums, numbers, then cuts. The arguments follow the order of the question marks, so the
    // window's order comes before the innermost select.
    return {R"(select name, amount, place
               from (select name, amount, row_number() over (order by ?, ?) as place
                     from (select ? as name, sum(?) as amount from ? group by ?) sums) ranked
               where place <= ?)", descending("amount"), ascending("name"), name, amount, source, name, count};
}

Sql top_sums(int count, const Sql& name, const Sql& amount, const Sql& source) {
    return {"select name, amount from (?) best order by place", ranked_sums(count, name, amount, source)};
}

Sql top_products(const QString& type, const Period& period) {
    return top_sums(5, "p_name", "p_qty",
                    {"main_product where num in (select num from main where ?)", confirmed(type, period)});
}

} // namespace dashboard
