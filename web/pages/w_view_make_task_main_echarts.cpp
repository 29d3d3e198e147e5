/*
 * Builds the JSON list of work orders with their stages. of_build_table picks one condition, the
 * open orders or those under a given parent order, and uses it in two queries: one for the orders
 * and one, through read_stages, for their stages. The results are joined in memory by order
 * number, so no query runs per order. stage_of turns quantities into a percentage, from which
 * write_stages derives the state shown.
 */
#include "web/pages/w_view_make_task_main_echarts.h"

#include "figures/work_orders.h"
#include "web/n_json.h"

namespace dashboard {
namespace {

constexpr std::size_t stages_shown = 10;

struct Stage {
    Text name;
    Decimal percent; ///< Rounded up, so that 99.1 counts as done.
};

/// Completed, scrapped and closed pieces all count. Unlike on the task boards, a stage without a quantity has not
/// begun.
Stage stage_of(const Row& row) {
    const Decimal p_qty = row[2].or_zero(), done = row[3].or_zero() + row[4].or_zero() + row[5].or_zero();
    return {row[1].text(), p_qty > 0 ? (done / p_qty * 100).ceiling() : 0};
}

/// The first stages of the work orders that meet a condition, by their number. A null number stands for the empty one.
QHash<QString, std::vector<Stage>> read_stages(Transaction& sqlca, const Sql& orders) {
    // The cap of ten is applied in the loop, since a limit in the query would count the stages of
    // all orders together. Rows arrive by `sort` within an order, so its first ten are kept.
    const Rows rows = sqlca.select({R"(select num, workstage, p_qty, p_yjgqty, p_badqty, p_endqty
                                       from make_task_workstage
                                       where num in (select coalesce(num, '') from make_task where ?)
                                       order by num, ?)",
                                    orders, ascending("sort")});
    QHash<QString, std::vector<Stage>> stages;
    for (const Row& row : rows)
        if (auto& of_order = stages[row[0].or_empty()]; of_order.size() < stages_shown)
            of_order.push_back(stage_of(row));
    return stages;
}

// Percentages are whole by now: 1 of 300 pieces gives 0.33, rounded up to 1 and so "doing". `pct`
// accompanies that state alone and lies between 1 and 99.
void write_stages(n_json& json, const std::vector<Stage>& stages) {
    json.of_arr_start("processes");
    for (const auto& [name, percent] : stages) {
        const QString status = percent >= 100 ? "done" : percent > 0 ? "doing" : "pending";
        json.of_arr_obj_start();
        json.of_key("name", name);
        json.of_key("status", status);
        if (status == "doing") json.of_key("pct", percent.to_string());
        json.of_arr_obj_end();
    }
    json.of_arr_end();
}

} // namespace

w_view_make_task_main_echarts::w_view_make_task_main_echarts(Host& host, QWidget* parent)
    : ProductionPage(host, "生产工单进度", "view\\maketask.html", parent) {}

QString w_view_make_task_main_echarts::of_build_table() {
    const Sql wanted = as_num_.isEmpty() ? open_work_order() : Sql{"numprt = ?", as_num_};
    // Paired by position with the first ten selected columns; the quantities follow at 10 and 11,
    // so both lists must change together.
    const QStringList text_keys{"num",       "orderid",   "mdate", "p_enddate", "p_idprt",
                                "p_nameprt", "p_sizeprt", "p_id",  "p_name",    "p_size"};
    const Rows orders = host.sqlca.select({R"(select num, orderid, mdate, p_enddate, p_idprt, p_nameprt, p_sizeprt,
                                                     p_id, p_name, p_size, p_qty, p_lossqty
                                              from make_task where ?)",
                                           wanted});
    const auto stages = read_stages(host.sqlca, wanted);

    n_json json;
    json.of_reset();
    json.of_arr_start("table");
    for (const Row& order : orders) {
        json.of_arr_obj_start();
        for (qsizetype i = 0; i < text_keys.size(); ++i) json.of_key(text_keys[i], order[i].text());
        json.of_key("p_qty", order[10].or_zero().to_string());
        json.of_key("p_lossqty", order[11].or_zero().to_string());
        // An order without stages gets an empty list from value(), and so an empty "processes"
        // array.
        write_stages(json, stages.value(order[0].or_empty()));
        json.of_arr_obj_end();
    }
    json.of_arr_end();
    return json.of_done();
}

} // namespace dashboard
