/*
 * Builds the SQL for production figures from small fragments: a condition picks plans or work
 * orders, plan_lines() and stages() wrap it into a source of their lines, and completion_of() sums
 * planned and done quantities over that source. in_process() narrows the same source to open lines
 * and takes the difference. Receipts instead go through moved_quantities() and
 * monthly_quantities() under one shared type. The functions that take a Transaction run their
 * queries at once, while the last three only return theirs for the caller to run.
 */
#include "figures/production.h"

#include "figures/ranking.h"
#include "figures/warehouse.h"
#include "figures/work_orders.h"
#include "platform/text.h"

namespace dashboard {
namespace {

const QString receipt = "kcin";

// The conditions for plans, and for the lines of plans and work orders as `line`.
const Sql unfinished_plan = "product_plan.flag = '1' and product_plan.finish = '0'";

Sql open_plan_line() {
    return below("line.p_outed + line.p_endqty", "line.p_qty");
}

Sql open_stage() {
    return below("line.p_yjgqty + line.p_badqty", "line.p_qty");
}

/// What follows "from" for the lines of those plans of a period that meet a condition.
Sql plan_lines(const Sql& plans, const Period& period) {
    // The fragment ends inside its where clause, so a caller can append "and" with a further
    // condition, as in_process() does.
    return {"product_plan_product line where num in (select num from product_plan where ? and ?)", plans,
            period.covers("mdate")};
}

Sql stages(const Sql& orders, const Period& period) {
    return {"make_task_workstage line where num in (select num from make_task where ? and ?)", orders,
            period.covers("mdate")};
}

Completion completion_of(Transaction& sqlca, const Sql& done, const Sql& lines) {
    // Without matching lines the sums are null and become 0, so share() then gives 1.
    const Row sums = sqlca.select_row({"select sum(p_qty), sum(?) from ?", done, lines});
    return {sums[0].or_zero(), sums[1].or_zero()};
}

Decimal in_process(Transaction& sqlca, const Sql& done, const Sql& lines, const Sql& open) {
    const Completion sums = completion_of(sqlca, done, {"? and ?", lines, open});
    // A line of 10 with p_outed 4 and p_endqty 3 is open because 7 is below 10, and adds 6 here.
    return sums.planned - sums.done;
}

} // namespace

ProductionFigures production_figures(Transaction& sqlca, const QString& today, const Period& period) {
    const Row reports = sqlca.select_row({"select sum(outqty), sum(badqty) from workjob where mdate = ?", today});
    // Strictly before today: an order due today is not yet counted.
    const Row overdue =
        sqlca.select_row({"select count(1) from make_task where ? and p_enddate < ?", open_work_order(), today});
    return {.received = moved_quantities(sqlca, receipt, {{today, today}}).front().value_or(0),
            .reported = reports[0].or_zero(),
            .scrapped = reports[1].or_zero(),
            .products_in_process = in_process(sqlca, "p_outed", plan_lines(unfinished_plan, period), open_plan_line()),
            .stages_in_process = in_process(sqlca, "p_yjgqty", stages(open_work_order(), period), open_stage()),
            .overdue_orders = overdue[0].or_zero()};
}

Completion plan_completion(Transaction& sqlca, const Period& period) {
    return completion_of(sqlca, "p_outed", plan_lines("flag = '1'", period));
}

Completion stage_yield(Transaction& sqlca, const Period& period) {
    return completion_of(sqlca, "p_yjgqty", stages("flag = '1' and finish = '1'", period));
}

std::vector<DailyOutput> weekly_output(Transaction& sqlca, const QString& today) {
    std::vector<Period> days;
    // Oldest first, so today's quantity comes last.
    for (int days_ago = 6; days_ago >= 0; --days_ago) {
        const QString day = date_text(date_of(today).addDays(-days_ago));
        days.push_back({day, day});
    }
    const std::vector<Number> quantities = moved_quantities(sqlca, receipt, days);

    std::vector<DailyOutput> week;
    // Pairs by position: this needs one quantity for each period, in the order of `days`.
    for (std::size_t i = 0; i < days.size(); ++i) week.push_back({days[i].start.right(5), quantities[i]});
    return week;
}

Monthly monthly_output(Transaction& sqlca, int year) {
    return monthly_quantities(sqlca, year, receipt);
}

Sql top_reporters(const Period& period) {
    return top_sums(5, "person", "outqty", {"workjob where ?", period.covers("mdate")});
}

// The alias `place` cannot be used in the where clause of the select that defines it, hence the
// nesting. The outer order by is needed because a subquery guarantees no order.
Sql open_stages() {
    return {R"(select num, customer, pzh, orderid, p_name, workstage, p_qty, p_yjgqty, p_badqty
               from (select line.num, make_task.customer, make_task.pzh, make_task.orderid, make_task.p_name,
                            line.workstage, line.p_qty, line.p_yjgqty, line.p_badqty,
                            row_number() over (order by line.num, ?) as place
                     from make_task join make_task_workstage line on line.num = make_task.num where ? and ?) stages
               where place <= 200 order by place)",
            ascending("line.sort"), open_work_order(), open_stage()};
}

// row_number() is given a constant null to order by, which asks for no sort. Which 200 lines
// remain is therefore up to the database.
Sql open_plan_lines() {
    return {R"(select num, customer, pzh, p_id, p_name, p_int, p_color, p_size, p_brand, p_orderid, p_qty, p_outed
               from (select product_plan.num, product_plan.customer, product_plan.pzh, line.p_id, line.p_name,
                            line.p_int, line.p_color, line.p_size, line.p_brand, line.p_orderid, line.p_qty,
                            line.p_outed, row_number() over (order by (select null)) as place
                     from product_plan join product_plan_product line on line.num = product_plan.num
                     where ? and ?) lines
               where place <= 200)",
            unfinished_plan, open_plan_line()};
}

} // namespace dashboard
