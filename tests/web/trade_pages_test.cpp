/*
 * Compares the complete JSON documents of the executive and the sales page with the text expected
 * for one fixed ledger, so a change in member order, spacing, rounding or colour makes a test
 * fail. trade_document() does the common work: it sets up a host, loads the ledger and then the
 * settings, lays out the page files, opens the sheet and asks it for its document. The last test
 * takes the same path with settings that cannot be understood and expects the document of a null
 * setting plus one note.
 */
#include "tests/support/test_host.h"
#include "tests/support/trade_ledger.h"
#include "web/page_files.h"
#include "web/pages/w_view_boss_echarts.h"
#include "web/pages/w_view_sale_echarts.h"

#include <gtest/gtest.h>

namespace dashboard {
namespace {

const QString months = R"("months":["1月","2月","3月","4月","5月","6月","7月","8月","9月","10月","11月","12月"])";
const QString rings = R"("rings":{"margin":{"value":12,"color":"#22c55e"},"return":{"value":50,"color":"#4f7cff"}},)";

template <typename Sheet>
QString trade_document(const QString& settings = {}, QStringList* notes = nullptr) {
    // A new host for each call keeps the settings of one case out of the next.
    TestHost host;
    host.run(trade_ledger);
    // Runs after the ledger because the settings here are update statements, which change just the
    // rows that exist by then.
    host.run(settings);
    lay_out_pages(host.gs_path);
    const QString document = host.open<Sheet>()->of_build_json();
    // The host ends with this function, so its notes are copied out first.
    if (notes) *notes = host.notes;
    return document;
}

// The headline sales are the gross 1,241,000.60, while the funnel and the trend show net sales,
// 1800 after rounding. The trends cover the calendar year and not the period, so February and an
// April of -50 appear too. In the product ranking 2 stands before 3 because rows keep the order of
// the query once returns are taken off.
TEST(ExecutivePage, WritesTheLedger) {
    // Sales are compared with February up to the 15th. Goods out cost 1,239,600: 31 x 100,002.2 / that is 2.5 days.
    EXPECT_EQ(trade_document<w_view_boss_echarts>(),
              R"({"updated":"2024-03-15 09:30","kpis":[)"
              R"({"key":"sales","value":"1,241,000.60","delta":"-37.9%","deltaUp":false,"color":"#4f7cff"},)"
              R"({"key":"return","value":"620,500.30","color":"#22c55e"},)"
              R"({"key":"purchase","value":"30,000.00","color":"#06b6d4"},)"
              R"({"key":"profit","value":"225.00","color":"#f59e0b"},)"
              R"({"key":"receivable","value":"1,234.57","color":"#ef4444"},)"
              R"({"key":"payable","value":"-5.00","color":"#8b5cf6"}],)"
              R"("goals":[{"label":"销售目标","value":0.090015,"target":100,"color":"#4f7cff"},)"
              R"({"label":"利润目标","value":0,"target":100,"color":"#f59e0b"},)"
              R"({"label":"采购目标","value":100,"target":100,"color":"#06b6d4"}],)" +
                  rings +
                  R"("ranks":{"customer":{"names":["甲","乙","","",""],"values":[1000,800,0,0,0]},)"
                  R"("supplier":{"names":["钢厂","","","",""],"values":[30000,0,0,0,0]},)"
                  R"("product":{"names":["电机","","","",""],"values":[2,3,0,0,0]},)"
                  R"("salesman":{"names":["王","","","",""],"values":[1000,0,0,0,0]}},"trends":{)" +
                  months +
                  R"(,"sales":[0,2000500,1800,0,0,0,0,0,0,0,0,0],"purchase":[0,0,30000,-50,0,0,0,0,0,0,0,0],)"
                  R"("expense":[123,0,0,0,0,0,0,0,0,0,0,0]},)"
                  R"("inventory":{"occupy":100002.2,"turnover":3,"sluggish":2.1,"skuCount":3,"lowStock":1},)"
                  R"("funnel":{"stages":[{"name":"销售订单","value":251},{"name":"销售出库","value":1800},)"
                  R"({"name":"销售收款","value":620500}]}})");
}

// The changes follow the rule of change_of(): 150.50 against 100 is 50.50 / 100, or +50.5%, and an
// equal count gives +0.0% and counts as up. In the table, 11 ordered less 2 shipped leaves 9.
TEST(SalesPage, WritesTheLedger) {
    // March 8 to 15 is compared with the eight days from February 29 on.
    EXPECT_EQ(trade_document<w_view_sale_echarts>(),
              R"({"updated":"2024-03-15 09:30","kpis":[)"
              R"({"key":"newOrders","value":"1","delta":"+0.0%","deltaUp":true,"color":"#4f7cff"},)"
              R"({"key":"orderAmount","value":"150.50","delta":"+50.5%","deltaUp":true,"color":"#06b6d4"},)"
              R"({"key":"pendingOut","value":"1","color":"#f59e0b"},)"
              R"({"key":"salesAmount","value":"1,241,000.60","delta":"+248100.1%","deltaUp":true,"color":"#22c55e"},)"
              R"({"key":"pendingCollect","value":"7.00","color":"#8b5cf6"}],)" +
                  rings +
                  R"("ranks":{"salesman":{"names":["王","","","",""],"values":[1000,0,0,0,0]},)"
                  R"("product":{"names":["电机","","","",""],"values":[2,3,0,0,0]}},"trends":{)" +
                  months +
                  R"(,"sales":[0,2000500,1800,0,0,0,0,0,0,0,0,0]}, "table": [)"
                  R"({"orderNo":"O1","customer":"甲","orderDate":"2024-03-08","deliveryDate":"","productCode":"A",)"
                  R"("productName":"","spec":"","pzh":"","orderQty":11,"purchased":0,"received":0,"pStoreqty":100,)"
                  R"("pBuyProgress":0,"pKcoutProgress":7,"pMakeProgress":0,"pPlanqty":0,"pWfqty":0,"shipped":2,)"
                  R"("unshipped":9}]})");
}

TEST(TradePages, TakeASettingThatNoDialogWritesAsNone) {
    // A function pointer carries no default arguments, so the calls below pass both arguments.
    const std::pair<QString (*)(const QString&, QStringList*), const char*> cases[] = {
        {trade_document<w_view_sale_echarts>, "saledate = 'xyz'"},
        {trade_document<w_view_sale_echarts>, "buypercent = 'yes'"},
        {trade_document<w_view_boss_echarts>, "bossdate = '按季'"},
        {trade_document<w_view_boss_echarts>, "saletarget = '十二'"},
    };
    for (const auto& [document, setting] : cases) {
        // The column is the text up to the first blank: "saledate = 'xyz'" gives "saledate".
        const QString column = QString(setting).section(' ', 0, 0);
        QStringList notes;
        EXPECT_EQ(document("update dashpanel set " + QString(setting), &notes),
                  document("update dashpanel set " + column + " = null", nullptr))
            << setting;
        EXPECT_EQ(notes.size(), 1) << setting;
        // value(0) answers an empty text when there is no note, so the check fails in the ordinary
        // way instead of reading past the list.
        EXPECT_TRUE(notes.value(0).startsWith("the " + column + " of user \"admin\"")) << setting;
    }
}

} // namespace
} // namespace dashboard
