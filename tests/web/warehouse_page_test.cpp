/*
 * Checks the JSON document of the warehouse page against three stocks of data: a small ledger
 * compared as a whole, one with very many categories, and an empty database. Each test fills its
 * own host first and then calls document_of(), which lays out the page files, opens the sheet and
 * builds the document from what the host holds at that moment.
 */
#include "tests/support/test_host.h"
#include "tests/support/warehouse_ledger.h"
#include "web/page_files.h"
#include "web/pages/w_view_store_echarts.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Takes the host from the test, so data must be loaded before the call. The result is a
// std::string, which the gMock text matchers accept.
std::string document_of(TestHost& host) {
    lay_out_pages(host.gs_path);
    return host.open<w_view_store_echarts>()->of_build_json().toStdString();
}

TEST(WarehousePage, WritesTheLedger) {
    TestHost host;
    host.run(warehouse_ledger);
    // These updates change rows of the ledger, so they come after it. The quote in 1/2"管 must come
    // out escaped as 1/2\"管.
    host.run(R"(update main set pzh = 'Z' where num = 'B1';
                update main_product set p_name = '1/2"管', p_size = 'M8', p_color = '黑' where p_code = 'A-1';
                update material_plan_product set p_name = '螺栓', p_int = '只', p_size = 'M6', p_color = '白',
                                                 p_brand = 'X', p_orderid = 'O1')");

    const QString months =
        R"("categories":["1月","2月","3月","4月","5月","6月","7月","8月","9月","10月","11月","12月"])";
    // Line B2 shows 1000 of 1000 issued, yet 1 is open and the progress stays at 99, since the
    // quantities are rounded separately. M1 has -1 issued of 5, which leaves 6 pending and 0
    // percent. The shares exceed a signed 32-bit integer, and two of the same name stay separate.
    const QString expected =
        R"({"updated":"2024-03-15 09:30","kpis":[)"
        R"({"key":"pendingReceipt","value":"2","delta":"0.0%","deltaUp":true,"color":"#4f7cff"},)"
        R"({"key":"pendingPicking","value":"1","delta":"0.0%","deltaUp":true,"color":"#06b6d4"},)"
        R"({"key":"pendingCompletion","value":"1","delta":"0.0%","deltaUp":true,"color":"#f59e0b"},)"
        R"({"key":"pendingShipment","value":"1","delta":"0.0%","deltaUp":false,"color":"#22c55e"},)"
        R"({"key":"pendingReturn","value":"3","delta":"0.0%","deltaUp":true,"color":"#8b5cf6"},)"
        R"({"key":"stockWarning","value":"2","delta":"0.0%","deltaUp":false,"color":"#ef4444"}],)"
        R"("charts":{"inventoryShare":[)"
        R"({"name":"五金","value":"3000000001"},{"name":"五金","value":"3000000001"}]},)"
        R"("trends":{"monthlyIssue":{MONTHS,"values":[25,100,25,0,0,0,0,0,0,0,0,0]},)"
        R"("monthlyPurchase":{MONTHS,"values":[0,0,2.5,0,0,0,0,0,0,0,0,40]}},)"
        R"("ranks":{"issueRank":{"names":["螺栓","钢板","","",""],"values":[137,38,7,0,0]},)"
        R"("purchaseRank":{"names":["钢板","","","",""],"values":[3,0,0,0,0]}}, "tables": {"left":[)"
        R"({"billNo":"B2","pzh":"","supplier":"","deliveryDate":"2024-04-01","productCode":"B-1",)"
        R"("productName":"","spec":"","color":"","pQty":"1000","pOuted":"1000","pNotout":"1","pPercent":"99"},)"
        R"({"billNo":"B1","pzh":"Z","supplier":"宏达公司","deliveryDate":"2024-03-20","productCode":"A-1",)"
        R"("productName":"1/2\"管","spec":"M8","color":"黑","pQty":"3","pOuted":"1","pNotout":"2",)"
        R"("pPercent":"34"}],"right":[)"
        R"({"taskNo":"M1","billDate":"2024-03-01","productCode":"A","productName":"螺栓","pInt":"只",)"
        R"("spec":"M6","color":"白","brand":"X","applyQty":"5","pOuted":"-1","pendingQty":"6","orderId":"O1",)"
        R"("pPercent":"0"}]}})";
    // Both trends list the months, so the placeholder is replaced in two places.
    EXPECT_EQ(document_of(host), QString(expected).replace("MONTHS", months).toStdString());
}

TEST(WarehousePage, SharesAmongThousandsOfCategories) {
    TestHost host;
    host.run(many_categories_ledger);
    const QJsonArray shares =
        QJsonDocument::fromJson(QByteArray::fromStdString(document_of(host)))["charts"]["inventoryShare"].toArray();
    // Stops here on a wrong count, as the loop below would check the wrong categories.
    ASSERT_EQ(shares.size(), 669);
    for (qsizetype i = 0; i < shares.size(); ++i) {
        // The shares run from category 494 in steps of 3 up to 494 + 3 * 668 = 2498. The names
        // have four digits, such as 类0494, and the value equals the number.
        const int category = 494 + 3 * int(i);
        EXPECT_EQ(shares[i]["name"], QString("类%1").arg(category, 4, 10, QChar('0'))) << i;
        EXPECT_EQ(shares[i]["value"], QString::number(category)) << i;
    }
}

// No ledger is run. The shares are then missing altogether, while the rankings keep five zeros and
// the tables are empty arrays.
TEST(WarehousePage, LeavesOutTheSharesOfAnEmptyWarehouse) {
    TestHost host;
    const std::string document = document_of(host);
    EXPECT_THAT(document, HasSubstr(R"("charts":{},)"));
    EXPECT_THAT(document, EndsWith(R"("values":[0,0,0,0,0]}}, "tables": {"left":[],"right":[]}})"));
}

} // namespace
} // namespace dashboard
