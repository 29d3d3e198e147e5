#include "boards/executive/templates.h"

#include "boards/frame/canvas_design.h"
#include "boards/frame/ranking_templates.h"
#include "figures/trade.h"

namespace dashboard {

const CanvasTemplate d_view_boss =
    dashboard_canvas({.icon_y = 48, .caption_y = 132, .value_y = 320},
                     {{50, 110, "saletotal.jpg", "销售总额", {"t_3", 384, 603}, {"t_saletotal", 78, 905}},
                      {1216, 1275, "payintotal.jpg", "回款总额", {"t_5", 1531, 626}, {"t_get", 1239, 923}},
                      {2377, 2437, "buytotal.jpg", "采购总额", {"t_7", 2697, 617}, {"t_buytotal", 2405, 914}},
                      {3534, 3593, "profittotal.jpg", "毛利总额", {"t_9", 3886, 594}, {"t_profittotal", 3557, 923}},
                      {4704, 4763, "payin.jpg", "应收款", {"t_14", 5056, 594}, {"t_payin", 4718, 937}},
                      {5874, 5934, "payout.jpg", "应付款", {"t_4", 6240, 581}, {"t_pay", 5893, 933}}},
                     {{{37, 608, 1326, 996}, "销售目标"},
                      {{1403, 604, 1326, 996}, "利润目标"},
                      {{2779, 608, 1326, 996}, "采购目标"},
                      {{4151, 608, 1326, 996}, "毛利率"},
                      {{5518, 604, 1326, 996}, "回款率"},
                      {{37, 1632, 1326, 996}, "客户排行"},
                      {{1403, 1632, 1326, 996}, "供应商排行"},
                      {{2779, 1632, 1326, 996}, "月度销售额"},
                      {{4151, 1632, 1326, 996}, "月度采购额"},
                      {{5518, 1632, 1326, 996}, "月度费用"}});

const DataObject d_chart_supplier = ranking_template("d_chart_supplier", "customer", "total",
                                                     [](const Period& period) { return top_partners(buying, period); });

} // namespace dashboard
