/*
 * Defines the executive board's canvas and the data object that ranks its suppliers. Both are
 * constants built by shared helpers, so only positions, names, captions and the choice of figures
 * are set here.
 */
#include "boards/executive/templates.h"

#include "boards/frame/canvas_design.h"
#include "boards/frame/ranking_templates.h"
#include "figures/trade.h"

namespace dashboard {

// The six tiles share their heights through the first argument and give only horizontal positions.
// The ten panels, as x, y, width and height, form two rows of five: the upper ends at 608 + 996 =
// 1604, just above the lower at 1632.
const CanvasTemplate d_view_boss = dashboard_canvas(
    {.icon_y = 48, .caption_y = 132, .value_y = 320},
    {{{"p_4", 50}, {"p_neworder", 110}, "saletotal.jpg", "销售总额", {"t_3", 384, 603}, {"t_saletotal", 78, 905}},
     {{"p_6", 1216}, {"p_9", 1275}, "payintotal.jpg", "回款总额", {"t_5", 1531, 626}, {"t_get", 1239, 923}},
     {{"p_10", 2377}, {"p_11", 2437}, "buytotal.jpg", "采购总额", {"t_7", 2697, 617}, {"t_buytotal", 2405, 914}},
     {{"p_12", 3534}, {"p_13", 3593}, "profittotal.jpg", "毛利总额", {"t_9", 3886, 594}, {"t_profittotal", 3557, 923}},
     {{"p_14", 4704}, {"p_15", 4763}, "payin.jpg", "应收款", {"t_14", 5056, 594}, {"t_payin", 4718, 937}},
     {{"p_5", 5874}, {"p_16", 5934}, "payout.jpg", "应付款", {"t_4", 6240, 581}, {"t_pay", 5893, 933}}},
    {{"p_1", {37, 608, 1326, 996}, "t_1", "销售目标"},
     {"p_7", {1403, 604, 1326, 996}, "t_12", "利润目标"},
     {"p_8", {2779, 608, 1326, 996}, "t_13", "采购目标"},
     {"p_2", {4151, 608, 1326, 996}, "t_2", "毛利率"},
     {"p_3", {5518, 604, 1326, 996}, "t_11", "回款率"},
     {"p_20", {37, 1632, 1326, 996}, "t_15", "客户排行"},
     {"p_21", {1403, 1632, 1326, 996}, "t_16", "供应商排行"},
     {"p_19", {2779, 1632, 1326, 996}, "t_10", "月度销售额"},
     {"p_18", {4151, 1632, 1326, 996}, "t_8", "月度采购额"},
     {"p_17", {5518, 1632, 1326, 996}, "t_6", "月度费用"}});

// The lambda takes the period as an argument, so the partners are ranked anew for whichever period
// it is called with.
const DataObject d_chart_supplier = ranking_template("d_chart_supplier", "customer", "total",
                                                     [](const Period& period) { return top_partners(buying, period); });

} // namespace dashboard
