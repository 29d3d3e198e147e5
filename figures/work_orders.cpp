/*
 * Looks up work orders in make_task, where an order names its parent in numprt.
 */
#include "figures/work_orders.h"

namespace dashboard {

Sql open_work_order() {
    return "make_task.flag = '1' and make_task.finish = '0'";
}

QStringList open_parent_orders(Transaction& sqlca) {
    constexpr int offered = 50;
    // The inner numbering cuts the list to the newest 50, but the outer query needs its own order.
    // The alias `part` keeps open_work_order() on the parent alone, so finished parts count too.
    const Sql query{R"(select num
                       from (select num, row_number() over (order by num desc) as place
                             from make_task
                             where ? and exists (select 1 from make_task part where part.numprt = make_task.num)) parents
                       where place <= ?
                       order by num desc)",
                    open_work_order(), offered};
    QStringList numbers;
    for (const Row& parent : sqlca.select(query)) numbers << parent[0].or_empty();
    return numbers;
}

bool has_work_order(Transaction& sqlca, const QString& num) {
    return sqlca.select_row({"select count(1) from make_task where num = ?", num})[0].or_zero() > 0;
}

} // namespace dashboard
