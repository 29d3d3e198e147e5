/*
 * Describes as data the warehouse canvas, the lists of lines still to be received and issued, two
 * rankings, and two lists of product categories. Three of the lists carry a query function. It
 * returns a statement with `?` places together with what fills them, which may be another `Sql`:
 * the joined lines, a condition or a sort key. The values selected line up by position with the
 * `columns` of the template that uses the query, so the two have to be changed together.
 */
#include "boards/warehouse/templates.h"

#include "boards/frame/canvas_design.h"
#include "boards/frame/ranking_templates.h"
#include "figures/ranking.h"
#include "figures/warehouse.h"

#include <QRegularExpression>

namespace dashboard {
namespace {

// Selects 23 values for the first 23 columns of `d_view_buynotin`. The twentieth is computed and
// has no name, so only its place ties it to `main_product_p_notout`. Rounding removes the noise of
// binary fractions: if the quantities are stored as such, 0.3 - 0.1 gives 0.19999999999999998,
// which becomes 0.2. The nested source has to provide the aliases `main` and `line`.
Sql purchases_to_receive(const QStringList&) {
    return {R"(select main.num, main.pzh, main.company, main.keyman, main.handing, main.postman, main.content,
                      line.num, line.p_id, line.p_code, line.p_name, line.p_int, line.p_size, line.p_color,
                      line.p_brand, line.p_qty, line.p_price, line.p_total, line.p_outed,
                      round(line.p_qty - line.p_outed, 6), main.mdate, main.paydate, main.customer
               from ?)",
            undelivered_lines("buy")};
}

// Selects twelve values for the first twelve columns of `d_view_task_picking`. The nested source
// must offer the plan under its full name `material_plan` here, and its lines as `line`.
Sql materials_to_issue(const QStringList&) {
    return {R"(select material_plan.num, material_plan.mdate, line.p_id, line.p_name, line.p_int, line.p_size,
                      line.p_color, line.p_brand, line.p_qty, line.p_outed, round(line.p_qty - line.p_outed, 6),
                      line.p_orderid
               from ?)",
            unissued_lines()};
}

/// What the user types stands for itself: "10%" does not find "100".
Sql name_contains(QString text) {
    // The set includes the escape sign itself. Without that, a typed "10!" would become "%10!%",
    // where the last percent sign is taken literally. The bracket is included because it opens a
    // character set in the `like` of some SQL dialects.
    static const QRegularExpression special("([!%_[])");
    // "10%" becomes "%10!%%": the inner percent sign is literal and the outer two match whatever
    // stands around it. `text` is a copy, so the replacement does not reach the caller.
    return {"lvname like ? escape '!'", '%' + text.replace(special, "!\\1") + '%'};
}

Sql categories(const QStringList& arguments) {
    // `value` yields an empty string when no argument was passed, where indexing would be out of
    // range. The condition is put in only for a name that is not empty, so without one all
    // categories are listed.
    const QString ls_name = arguments.value(0);
    // Categories with equal `sort` are put in order by `id`, so that their sequence does not vary
    // between retrievals. The four selected values fill the first four of `category_columns`.
    return {"select lvname, lvprt, sort, id from product_sort ? order by ?, ?",
            ls_name.isEmpty() ? Sql{""} : Sql{"where ?", name_contains(ls_name)}, ascending("sort"), ascending("id")};
}

// Must stay above the two category templates that are initialised from it, because the objects of
// a source file are initialised from top to bottom. `sort` and `id` have no caption, as neither
// list shows them. `mcheck` stands last because the query does not supply it.
const std::vector<Column> category_columns{{"lvname", Column::text, "类别名称"},
                                           {"lvprt", Column::text, "上级类别"},
                                           {"sort", Column::number},
                                           {"id", Column::number},
                                           {"mcheck", Column::text, "选", "0"}};

} // namespace

// A card has no common origin: its four items each carry their own x. To move the first card right
// by 20, its 50, 110, 425 and 91 become 70, 130, 445 and 111. The first panel starts 4 higher than
// the next two and 12 higher than the last two, so a common shift must keep those differences or
// level them on purpose.
const CanvasTemplate d_view_store = dashboard_canvas(
    {.icon_y = 52, .caption_y = 120, .value_y = 344},
    {{{"p_4", 50}, {"p_neworder", 110}, "buynotin.jpg", "待入库", {"t_3", 425, 530}, {"t_buy", 91, 887}},
     {{"p_6", 1230}, {"p_9", 1289}, "kcnotout.jpg", "待领料", {"t_5", 1582, 567}, {"t_kcout", 1257, 914}},
     {{"p_10", 2386}, {"p_11", 2446}, "taskin.jpg", "待完工", {"t_7", 2761, 544}, {"t_taskin", 2432, 878}},
     {{"p_12", 3552}, {"p_13", 3611}, "salenotout.jpg", "待出货", {"t_9", 3913, 558}, {"t_ordernotout", 3579, 901}},
     {{"p_14", 4722}, {"p_15", 4782}, "kcback.jpg", "待退料", {"t_14", 5074, 567}, {"t_kcback", 4768, 873}},
     {{"p_5", 5874}, {"p_16", 5929}, "kcyj.jpg", "库存预警", {"t_4", 6245, 558}, {"t_kcyj", 5906, 891}}},
    {{"p_1", {37, 600, 1271, 988}, "t_1", "库存占比"},
     {"p_7", {1349, 604, 1399, 988}, "t_12", "月度领料"},
     {"p_8", {2779, 604, 1399, 988}, "t_13", "月度采购"},
     {"p_2", {4219, 612, 1298, 988}, "t_2", "领料排行"},
     {"p_3", {5545, 612, 1307, 988}, "t_11", "采购排行"}});

// The columns without a type or caption are not shown but hold places for the query's values. If
// `main_pzh` were dropped here alone, each later value would land one column too early.
// `p_percent` comes after the last selected value and is left to code that runs after the
// retrieval.
const DataObject d_view_buynotin{.name = "d_view_buynotin",
                                 .columns = {{"main_num", Column::text, "单据编号"},
                                             {"main_pzh"},
                                             {"main_company"},
                                             {"main_keyman"},
                                             {"main_handing"},
                                             {"main_postman"},
                                             {"main_content"},
                                             {"main_product_num"},
                                             {"main_product_p_id", Column::text, "产品编号"},
                                             {"main_product_p_code"},
                                             {"main_product_p_name", Column::text, "名称"},
                                             {"main_product_p_int"},
                                             {"main_product_p_size", Column::text, "规格"},
                                             {"main_product_p_color", Column::text, "颜色"},
                                             {"main_product_p_brand"},
                                             {"main_product_p_qty", Column::number, "数量"},
                                             {"main_product_p_price", Column::number},
                                             {"main_product_p_total", Column::number},
                                             {"main_product_p_outed", Column::number, "已入库"},
                                             {"main_product_p_notout", Column::number, "未入库"},
                                             {"main_mdate"},
                                             {"main_paydate", Column::text, "交货日期"},
                                             {"main_customer", Column::text, "供应商"},
                                             {"p_percent", Column::text, "完成进度", "0"}},
                                 .fields = {{"", 180, Field::row_number},
                                            {"main_num", 510},
                                            {"main_customer", 520},
                                            {"main_paydate", 340},
                                            {"main_product_p_id", 310},
                                            {"main_product_p_name", 500},
                                            {"main_product_p_size", 460},
                                            {"main_product_p_color", 230},
                                            {"main_product_p_qty", 270},
                                            {"main_product_p_outed", 270},
                                            {"main_product_p_notout", 270},
                                            {"p_percent", 430, Field::progress}},
                                 .query = purchases_to_receive};

// `p_notout` is computed by the query: 50 planned and 20 issued give 30. Changing either quantity
// in a retrieved row does not update it. The fields show the progress before the sales order
// number although its column is last; in `columns` it must stay behind all that the query selects.
const DataObject d_view_task_picking{.name = "d_view_task_picking",
                                     .columns = {{"material_plan_num", Column::text, "任务单号"},
                                                 {"material_plan_mdate", Column::text, "单据日期"},
                                                 {"material_plan_product_p_id", Column::text, "产品编号"},
                                                 {"material_plan_product_p_name", Column::text, "品名"},
                                                 {"material_plan_product_p_int", Column::text, "单位"},
                                                 {"material_plan_product_p_size", Column::text, "规格"},
                                                 {"material_plan_product_p_color", Column::text, "颜色"},
                                                 {"material_plan_product_p_brand", Column::text, "型号"},
                                                 {"material_plan_product_p_qty", Column::number, "计划数量"},
                                                 {"material_plan_product_p_outed", Column::number, "已领料"},
                                                 {"p_notout", Column::number, "未领料"},
                                                 {"material_plan_product_p_orderid", Column::text, "销售订单号"},
                                                 {"p_percent", Column::text, "完成进度", "0"}},
                                     .fields = {{"", 170, Field::row_number},
                                                {"material_plan_num", 410},
                                                {"material_plan_mdate", 340},
                                                {"material_plan_product_p_id", 260},
                                                {"material_plan_product_p_name", 300},
                                                {"material_plan_product_p_int", 130},
                                                {"material_plan_product_p_size", 270},
                                                {"material_plan_product_p_color", 150},
                                                {"material_plan_product_p_brand", 230},
                                                {"material_plan_product_p_qty", 250},
                                                {"material_plan_product_p_outed", 210},
                                                {"p_notout", 210},
                                                {"p_percent", 360, Field::progress},
                                                {"material_plan_product_p_orderid", 430}},
                                     .query = materials_to_issue};

// Ranks by the quantities of "kcout" documents; the lambda adds that kind to the period, the only
// argument a ranking passes on.
const DataObject d_chart_picking = ranking_template("d_chart_picking", "p_name", "p_qty",
                                                    [](const Period& period) { return top_products("kcout", period); });

// Differs from the ranking above only in its name and the document kind "buyin", so a change to
// the label or value column concerns both.
const DataObject d_chart_buy5 = ranking_template("d_chart_buy5", "p_name", "p_qty",
                                                 [](const Period& period) { return top_products("buyin", period); });

// The first retrieval argument is the name to search for. The ticks in `mcheck` exist only in the
// retrieved rows, since the query neither reads them from `product_sort` nor writes them there.
const DataObject d_product_sort_vm{.name = "d_product_sort_vm",
                                   .columns = category_columns,
                                   .fields = {{"mcheck", 123, Field::check_box}, {"lvname", 850}, {"lvprt", 809}},
                                   .query = categories};

// Has no query, so code has to put its rows in. It shares its columns with `d_product_sort_vm`, so
// a row from there fits here column by column, although only the name is shown.
const DataObject d_product_sort_vm_1{.name = "d_product_sort_vm_1",
                                     .columns = category_columns,
                                     .fields = {{"", 87, Field::row_number}, {"lvname", 1239}}};

} // namespace dashboard
