/*
 * Defines the two work order lists and the header texts of the second. task_list gives both lists
 * the same fields; they differ in their query and in the parent columns, which only the second
 * has. Neither query selects the stage columns, which task_list appends after the selected ones.
 */
#include "boards/workorders/templates.h"

#include "figures/work_orders.h"

namespace dashboard {
namespace {

DataObject task_list(const QString& name, const std::vector<Column>& parent_columns,
                     std::function<Sql(const QStringList&)> query) {
    DataObject list{.name = name,
                    .columns = {{"num", Column::text, "工单号"},
                                {"orderid"},
                                {"mdate"},
                                {"p_enddate", Column::text, "需完工日期"},
                                {"p_id", Column::text, "产品编号"},
                                {"p_name", Column::text, "产品名称"},
                                {"p_size", Column::text, "规格"},
                                {"p_qty", Column::number, "数量"},
                                {"p_lossqty", Column::number}},
                    .fields = {{"No.", 206, Field::row_number},
                               {"图片", 452, Field::blank},
                               {"num", 1047},
                               {"p_enddate", 617},
                               {"p_id", 535},
                               {"p_name", 850},
                               {"p_size", 444},
                               {"p_qty", 380, Field::plain, Qt::AlignHCenter}},
                    .query = std::move(query)};
    // Index 4 lies between p_enddate and p_id, where child_orders selects the parent's columns.
    // Each list thus declares its columns in the order of its query; change the two together.
    list.columns.insert(list.columns.begin() + 4, parent_columns.begin(), parent_columns.end());

    for (int stage = 1; stage <= max_stages; ++stage)
        list.columns.push_back({stage_index_column(stage), Column::text, {}, ""});
    for (int stage = 1; stage <= max_stages; ++stage) {
        // The heading is given once, with w1. Every name column also gets a field, while the index
        // columns have none and so are not laid out.
        list.columns.push_back({stage_name_column(stage), Column::text, stage == 1 ? Text("工序进度") : Text(), ""});
        list.fields.push_back({stage_name_column(stage), 503});
    }
    return list;
}

// Takes no arguments. Ordering by a constant gives no real order, so when more than 200 orders
// match, the server decides which of them are kept.
Sql open_orders(const QStringList&) {
    return {R"(select num, orderid, mdate, p_enddate, p_id, p_name, p_size, p_qty, p_lossqty
               from (select num, orderid, mdate, p_enddate, p_id, p_name, p_size, p_qty, p_lossqty,
                            row_number() over (order by (select null)) as place
                     from make_task where ?) orders
               where place <= 200)",
            open_work_order()};
}

// With an empty argument list, value(0) gives a null string instead of reading out of range.
Sql child_orders(const QStringList& arguments) {
    return {R"(select num, orderid, mdate, p_enddate, p_idprt, p_nameprt, p_sizeprt,
                      p_id, p_name, p_size, p_qty, p_lossqty
               from make_task where numprt = ?)",
            arguments.value(0)};
}

const TextStyle caption_style{"Arial", 18, QFont::Normal, RGB(59, 74, 94), Qt::AlignHCenter};
const TextStyle value_style{"Arial", 18};

} // namespace

const DataObject d_view_task = task_list("d_view_task", {}, open_orders);
const DataObject d_view_task_main =
    task_list("d_view_task_main", {{"p_idprt"}, {"p_nameprt"}, {"p_sizeprt"}}, child_orders);

// Has to stay below the two styles, since objects of one source file are initialised in the order
// of their definition. The texts named p_idprt, p_nameprt and p_sizeprt start empty and are filled
// by name from the list's first row.
const CanvasTemplate parent_block{.texts = {{"t_2", {5, 52, 585, 112}, "成品编号：", caption_style},
                                            {"p_idprt", {590, 52, 805, 112}, "", value_style},
                                            {"t_3", {1595, 52, 635, 112}, "成品名称：", caption_style},
                                            {"p_nameprt", {2231, 52, 1787, 112}, "", value_style},
                                            {"t_4", {4064, 52, 599, 112}, "成品规格：", caption_style},
                                            {"p_sizeprt", {4654, 52, 1765, 112}, "", value_style}}};

} // namespace dashboard
