/*
 * Lays out the sales sheet as data: a canvas with five figure cards above five chart panels, the
 * list of open order lines, and the product ranking. `w_view_sale` adds the canvas and the list in
 * its constructor and later writes the figures by item name, `t_neworder` to `t_paytotal`, so
 * those names must agree in both places. The cards start 1345 apart and are 1309 wide, which
 * leaves gaps of 36. The panels keep the same gap, and both rows end at 6739, so a change to one
 * width shifts what stands to its right.
 */
#include "boards/sales/templates.h"

#include "boards/frame/canvas_design.h"
#include "boards/frame/ranking_templates.h"
#include "figures/ranking.h"

namespace dashboard {

// Only its figures and their captions have names.
const CanvasTemplate d_view_sale = dashboard_canvas(
    {.icon_y = 64, .caption_y = 128, .value_y = 368, .card_width = 1309},
    {{{{}, 50}, {{}, 242}, "neworder.jpg", "新增订单", {"t_3", 545, 594}, {"t_neworder", 100, 1209}},
     {{{}, 1395}, {{}, 1587}, "ordertotal.jpg", "订单金额", {"t_5", 1890, 594}, {"t_ordertotal", 1445, 1209}},
     {{{}, 2740}, {{}, 2932}, "ordernotout.jpg", "待出库数", {"t_7", 3235, 594}, {"t_ordernotout", 2790, 1209}},
     {{{}, 4085}, {{}, 4277}, "saletotal.jpg", "销售金额", {"t_9", 4580, 594}, {"t_saletotal", 4135, 1209}},
     {{{}, 5430}, {{}, 5622}, "pay.jpg", "待收款", {"t_14", 5925, 594}, {"t_paytotal", 5480, 1209}}},
    {{{}, {50, 604, 1283, 988}, {}, "客户销售排行"},
     {{}, {1369, 604, 1296, 988}, {}, "产品销售排行"},
     {{}, {2701, 604, 1576, 988}, {}, "月度销售额"},
     {{}, {4313, 604, 1191, 988}, {}, "毛利率"},
     {{}, {5540, 604, 1199, 988}, {}, "回款率"}});

// Has no query, because `w_view_sale::read_open_orders` builds the rows itself and passes the
// values by position. The order of `columns` is therefore fixed by that code: `p_qty` is the ninth
// value there and `p_buyprogress` the fifteenth. `fields` goes by name and is free to differ, as
// it does in showing `p_in` before `p_outed`. The widths add up to 7210 of the list's 7319, so a
// further field of more than 109 no longer fits at the design size.
const DataObject d_view_order{.name = "d_view_order",
                              .columns = {{"num", Column::text, "订单编号"},
                                          {"mdate", Column::text, "订单日期"},
                                          {"paydate", Column::text, "订单交期"},
                                          {"customer", Column::text, "客户"},
                                          {"pzh", Column::text, "自定义单号"},
                                          {"p_id", Column::text, "产品编号"},
                                          {"p_name", Column::text, "产品名称"},
                                          {"p_size", Column::text, "规格"},
                                          {"p_qty", Column::number, "订单数量"},
                                          {"p_buy", Column::number, "已采购(成品)"},
                                          {"p_outed", Column::number, "已出货"},
                                          {"p_in", Column::number, "成品已入库"},
                                          {"p_notout", Column::number, "未出货"},
                                          {"p_storeqty", Column::number, "成品库存数"},
                                          {"p_buyprogress", Column::text, "材料采购进度"},
                                          {"p_kcoutprogress", Column::text, "材料领料进度"},
                                          {"p_makeprogress", Column::text, "生产进度"},
                                          {"p_planqty", Column::number, "生产计划数"},
                                          {"p_wfqty", Column::number, "委外加工计划数"}},
                              .fields = {{"No.", 160, Field::row_number},
                                         {"num", 530},
                                         {"customer", 440},
                                         {"mdate", 340},
                                         {"paydate", 340},
                                         {"p_id", 310},
                                         {"p_name", 480},
                                         {"p_size", 400},
                                         {"p_qty", 280},
                                         {"p_buy", 350},
                                         {"p_in", 320},
                                         {"p_outed", 240},
                                         {"p_notout", 240},
                                         {"p_planqty", 320},
                                         {"p_makeprogress", 410, Field::progress},
                                         {"p_buyprogress", 410, Field::progress},
                                         {"p_kcoutprogress", 410, Field::progress},
                                         {"p_wfqty", 430},
                                         {"p_storeqty", 320},
                                         {"pzh", 480}}};

// `top_products` needs a document kind as well as a period, but a ranking's query is handed only
// the period, so the lambda fixes the kind to "sale".
const DataObject d_chart_product = ranking_template("d_chart_product", "p_name", "p_qty",
                                                    [](const Period& period) { return top_products("sale", period); });

} // namespace dashboard
