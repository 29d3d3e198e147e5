/*
 * Holds, as constant data, what the production sheet is drawn and queried from. `w_view_make` lays
 * its charts over the canvas, writes the figures into named items, and hands the two list
 * templates to `retrieve_lines`, which runs their queries and then fills `p_percent`. Names are
 * the link between this data and that code, so a column or item renamed here must be renamed there
 * too. The header's `extern` declarations give these constants external linkage, which a `const`
 * at namespace level would not have by itself, so its include has to stay.
 */
#include "boards/production/templates.h"

#include "boards/frame/canvas_design.h"
#include "boards/frame/ranking_templates.h"
#include "figures/production.h"

namespace dashboard {

// The heights of icon, caption and value are set once for the six cards, while the panels below
// carry whole boxes. The lowest panels end at 612 + 988 = 1600, which on a canvas placed 16 down
// is 1616 on the sheet, 12 above the lists at 1628; a taller panel would run under them. The items
// `t_todayin` to `t_yuqi` are the ones `uf_setdata_table` writes to.
const CanvasTemplate d_view_make = dashboard_canvas(
    {.icon_y = 64, .caption_y = 128, .value_y = 352},
    {{{"p_4", 50}, {"p_neworder", 110}, "todaymake.jpg", "今日产量", {"t_3", 370, 594}, {"t_todayin", 69, 914}},
     {{"p_6", 1211}, {"p_9", 1271}, "workjob.jpg", "今日报工", {"t_5", 1527, 603}, {"t_workstage", 1243, 896}},
     {{"p_10", 2377}, {"p_11", 2437}, "badqty.jpg", "今日报废", {"t_7", 2697, 594}, {"t_badqty", 2405, 896}},
     {{"p_12", 3543},
      {"p_13", 3602},
      "productonline.jpg",
      "在制产品",
      {"t_9", 3831, 658},
      {"t_productonline", 3575, 910}},
     {{"p_14", 4695},
      {"p_15", 4754},
      "workstageonlien.jpg",
      "在制工序",
      {"t_14", 4987, 649},
      {"t_workstageonline", 4713, 919}},
     {{"p_5", 5874}, {"p_16", 5934}, "yuqi.jpg", "逾期产品", {"t_4", 6176, 631}, {"t_yuqi", 5906, 905}}},
    {{"p_1", {37, 604, 1422, 988}, "t_1", "产量分析"},
     {"p_7", {1504, 604, 1422, 988}, "t_12", "月度产量"},
     {"p_8", {2967, 604, 1422, 988}, "t_13", "报工排行"},
     {"p_2", {4434, 612, 1189, 988}, "t_2", "计划完工率"},
     {"p_3", {5664, 612, 1189, 988}, "t_11", "工序良品率"}});

// `columns` sets what a row holds, `fields` what is shown and in which order, so the two numbers
// `make_task_pzh` and `make_task_orderid` can stand last on screen. The field widths add up to
// 4010, which fits the list's 4160. `p_percent` is text because it takes the finished cell made by
// `progress_cell`, not a number. The query needs no arguments, so `Retrieve` is called with the
// connection alone.
const DataObject d_view_workstage{.name = "d_view_workstage",
                                  .columns = {{"make_task_workstage_num", Column::text, "生产工单号"},
                                              {"make_task_customer", Column::text, "客户"},
                                              {"make_task_pzh", Column::text, "自定义单号"},
                                              {"make_task_orderid", Column::text, "销售订单号"},
                                              {"make_task_p_name", Column::text, "产品名称"},
                                              {"make_task_workstage_workstage", Column::text, "工序名称"},
                                              {"make_task_workstage_p_qty", Column::number, "工单数"},
                                              {"make_task_workstage_p_yjgqty", Column::number, "完工数"},
                                              {"make_task_workstage_p_badqty", Column::number, "报废数"},
                                              {"p_percent", Column::text, "完成率", "0"}},
                                  .fields = {{"", 170, Field::row_number},
                                             {"make_task_workstage_num", 520},
                                             {"make_task_customer", 420},
                                             {"make_task_p_name", 460},
                                             {"make_task_workstage_workstage", 290},
                                             {"make_task_workstage_p_qty", 250},
                                             {"make_task_workstage_p_yjgqty", 250},
                                             {"make_task_workstage_p_badqty", 220},
                                             {"p_percent", 430, Field::progress},
                                             {"make_task_pzh", 480},
                                             {"make_task_orderid", 520}},
                                  .query = [](const QStringList&) { return open_stages(); }};

// Up to and including `p_percent` the fields take 3090 of the list's 3191, so the progress is in
// view at the design size, while the sales order and `product_plan_pzh` columns after it lie
// beyond the right edge. A field put in before the progress pushes it out of view as soon as it is
// wider than 101.
const DataObject d_view_productplan{.name = "d_view_productplan",
                                    .columns = {{"product_plan_num", Column::text, "生产计划单号"},
                                                {"product_plan_customer", Column::text, "客户"},
                                                {"product_plan_pzh", Column::text, "自定义单号"},
                                                {"product_plan_product_p_id", Column::text, "产品编号"},
                                                {"product_plan_product_p_name", Column::text, "产品名称"},
                                                {"product_plan_product_p_int", Column::text, "单位"},
                                                {"product_plan_product_p_color", Column::text, "颜色"},
                                                {"product_plan_product_p_size", Column::text, "规格"},
                                                {"product_plan_product_p_brand", Column::text, "品牌"},
                                                {"product_plan_product_p_orderid", Column::text, "销售订单号"},
                                                {"product_plan_product_p_qty", Column::number, "计划数量"},
                                                {"product_plan_product_p_outed", Column::number, "已完工数"},
                                                {"p_percent", Column::text, "进度", "0"}},
                                    .fields = {{"", 170, Field::row_number},
                                               {"product_plan_num", 400},
                                               {"product_plan_customer", 320},
                                               {"product_plan_product_p_id", 260},
                                               {"product_plan_product_p_name", 330},
                                               {"product_plan_product_p_int", 130},
                                               {"product_plan_product_p_color", 150},
                                               {"product_plan_product_p_size", 300},
                                               {"product_plan_product_p_brand", 170},
                                               {"product_plan_product_p_qty", 250},
                                               {"product_plan_product_p_outed", 250},
                                               {"p_percent", 360, Field::progress},
                                               {"product_plan_product_p_orderid", 450},
                                               {"product_plan_pzh", 450}},
                                    .query = [](const QStringList&) { return open_plan_lines(); }};

// `top_reporters` is handed over as it stands, without a lambda, because the period is all it
// needs; `uf_setdata` supplies that through `retrieve_ranking`.
const DataObject d_chart_workstage_person =
    ranking_template("d_chart_workstage_person", "person", "outqty", top_reporters);

} // namespace dashboard
