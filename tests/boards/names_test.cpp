/*
 * Builds the sheets, dialogs and menus listed in one table and checks that their parts can be
 * found by object name. Each row gives a label, a function that opens the object and the names
 * expected inside it. The loop at the end opens every row on its own host and searches the
 * object's tree. Renaming a part in a board therefore fails here, even though the code still
 * compiles.
 */
#include "boards/executive/w_dashpanel_date_boss.h"
#include "boards/executive/w_view_boss.h"
#include "boards/frame/menus.h"
#include "boards/production/w_dashpanel_date_make.h"
#include "boards/production/w_view_make.h"
#include "boards/sales/w_dashpanel_date.h"
#include "boards/sales/w_view_sale.h"
#include "boards/warehouse/w_dashpanel_date_store.h"
#include "boards/warehouse/w_product_sort_vm.h"
#include "boards/warehouse/w_view_store.h"
#include "boards/workorders/uo_workstage.h"
#include "boards/workorders/w_dashpanel_date_make_task.h"
#include "boards/workorders/w_view_make_task.h"
#include "boards/workorders/w_view_make_task_main.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

namespace dashboard {
namespace {

// For runs with gaps: `numbered("t_", {5, 7})` gives t_5 and t_7, without t_6.
QStringList numbered(const QString& stem, std::initializer_list<int> numbers) {
    QStringList names;
    for (const int number : numbers) names << stem + QString::number(number);
    return names;
}

// Counts up to and including `last`: `from_1_to("st_", 7)` ends with st_7. A `last` below 1 gives
// an empty list.
QStringList from_1_to(const QString& stem, int last) {
    QStringList names;
    for (int number = 1; number <= last; ++number) names << stem + QString::number(number);
    return names;
}

// Goes through the host, as the other tests do, and returns the sheet as a plain QObject, which is
// all that a search by name needs.
template <typename Sheet>
std::unique_ptr<QObject> sheet(TestHost& host) {
    return host.open<Sheet>();
}

// For classes whose constructor takes just a host and a second pointer, null here. Those that need
// other arguments, such as the sort dialog and the menus, have a lambda in their row instead. The
// returned pointer owns the window.
template <typename Window>
std::unique_ptr<QObject> window(TestHost& host) {
    return std::make_unique<Window>(host, nullptr);
}

// A host finds what it knows by name: controls, the texts and pictures of a canvas, a dialog's labels, a menu's items.
TEST(Names, AreThoseThatAHostLooksFor) {
    // The 28 names that the warehouse and production sheets share; a change here affects both
    // rows. The texts skip t_6, t_8 and t_10, so they are listed by number.
    const QStringList warehouse_and_production_canvas =
        from_1_to("p_", 16) + QStringList{"p_neworder"} + numbered("t_", {1, 2, 3, 4, 5, 7, 9, 11, 12, 13, 14});
    // The rows hold functions, not opened objects, so that each object is built only when the loop
    // has a host for it.
    const struct {
        const char* window;
        std::function<std::unique_ptr<QObject>(TestHost&)> open;
        QStringList names;
    } cases[] = {
        {"w_view_sale",
         sheet<w_view_sale>,
         {"dw_1", "dw_order", "uo_customer", "uo_product", "uo_month", "uo_profit", "uo_pay", "t_neworder",
          "t_ordertotal", "t_ordernotout", "t_saletotal", "t_paytotal"}},
        {"w_view_boss", sheet<w_view_boss>,
         QStringList{"dw_1", "uo_saletarget", "uo_profittarget", "uo_buytarget", "uo_profit", "uo_pay", "uo_customer",
                     "uo_supplier", "uo_monthsale", "uo_monthbuy", "uo_castout", "p_neworder", "t_saletotal", "t_get",
                     "t_buytotal", "t_profittotal", "t_payin", "t_pay"} +
             from_1_to("p_", 21) + from_1_to("t_", 16)},
        {"w_view_store", sheet<w_view_store>,
         QStringList{"dw_1", "dw_buynotin", "dw_task", "uo_kcrate", "uo_monthkcout", "uo_monthbuy", "uo_picking",
                     "uo_buy", "t_buy", "t_kcout", "t_taskin", "t_ordernotout", "t_kcback", "t_kcyj"} +
             warehouse_and_production_canvas},
        {"w_view_make", sheet<w_view_make>,
         QStringList{"dw_1", "dw_workstage", "dw_task", "uo_7days", "uo_month", "uo_personrank", "uo_wgl", "uo_lpl",
                     "t_todayin", "t_workstage", "t_badqty", "t_productonline", "t_workstageonline", "t_yuqi"} +
             warehouse_and_production_canvas},
        {"w_view_make_task", sheet<w_view_make_task>, {"dw_1", "uo_1"}},
        {"w_view_make_task_main",
         sheet<w_view_make_task_main>,
         {"dw_1", "uo_1", "t_2", "t_3", "t_4", "p_idprt", "p_nameprt", "p_sizeprt"}},
        {"uo_workstage",
         window<uo_workstage>,
         {"uo_1", "uo_2", "uo_3", "uo_4", "st_1", "st_2", "st_3", "st_4", "p_1", "p_2", "p_3"}},
        {"w_dashpanel_date",
         window<w_dashpanel_date>,
         {"rb_1", "cbx_planwf", "cbx_plan", "cbx_buypercent", "st_1", "cb_4", "cb_1", "ddlb_1", "gb_1"}},
        {"w_dashpanel_date_boss", window<w_dashpanel_date_boss>,
         QStringList{"rb_1", "em_buytarget", "em_profittarget", "em_saletarget", "cb_2", "cb_4", "ddlb_1"} +
             from_1_to("st_", 7)},
        {"w_dashpanel_date_store",
         window<w_dashpanel_date_store>,
         {"rb_1", "cb_3", "cb_2", "dw_1", "st_2", "st_1", "cb_4", "cb_1", "ddlb_1"}},
        {"w_product_sort_vm",
         [](TestHost& host) { return std::make_unique<w_product_sort_vm>(host, Text(), nullptr); },
         {"cb_1", "st_1", "dw_1", "cb_1a", "sle_name"}},
        {"w_dashpanel_date_make", window<w_dashpanel_date_make>, {"rb_1", "st_1", "cb_4", "cb_1", "ddlb_1"}},
        {"w_dashpanel_date_make_task", window<w_dashpanel_date_make_task>, {"rb_1", "st_1", "cb_4", "cb_1", "ddlb_1"}},
        {"m_dwedit_view",
         [](TestHost& host) { return std::make_unique<m_dwedit_view>(host, "销售看板", "ue_dwset"); },
         {"m_参数设置", "m_导出excel", "m_dwset"}},
        {"m_dwedit_view_refsh",
         [](TestHost& host) { return std::make_unique<m_dwedit_view_refsh>(host, "销售看板"); },
         {"m_刷新数据", "m_参数设置"}},
    };
    for (const auto& c : cases) {
        TestHost host;
        // Declared after the host, so the object is destroyed while its host still exists.
        const auto opened = c.open(host);
        // The search goes through all levels below the object but leaves out the object itself, so
        // `c.window` is only a label for failures. Asking for exactly one match catches a
        // duplicate as well as a missing name. A name that the object has but the row lacks goes
        // unnoticed. Searching for QObject lets controls, texts and menu items match whatever
        // their class.
        for (const QString& name : c.names)
            EXPECT_EQ(opened->findChildren<QObject*>(name).size(), 1) << c.window << ' ' << name.toStdString();
    }
}

} // namespace
} // namespace dashboard
