/*
 * Checks two rules of the sales page's document: which earlier span each period is compared with,
 * and which order lines its table lists. Both tests fill the ledger by SQL, build the document
 * through an opened sheet and read single values from the parsed JSON.
 */
#include "tests/support/test_host.h"
#include "web/page_files.h"
#include "web/pages/w_view_sale_echarts.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace dashboard {
namespace {

// Opens a new sheet on each call, so that a period stored just before is the one it reads. The
// temporary sheet lives until the whole expression is done, long enough to build.
QJsonDocument sales_document(TestHost& host) {
    lay_out_pages(host.gs_path);
    return QJsonDocument::fromJson(host.open<w_view_sale_echarts>()->of_build_json().toUtf8());
}

TEST(SalesPage, ComparesEachPeriodWithItsOwnPredecessor) {
    TestHost host;
    host.run(R"(
        insert into dashpanel (userid) values ('admin');
        insert into main (num, type, flag, mdate, total) values
            ('S1', 'sale', '1', '2024-03-15', 100), ('S2', 'sale', '1', '2024-02-16', 30),
            ('S3', 'sale', '1', '2024-02-15', 50),  ('S4', 'sale', '1', '2024-02-14', 150),
            ('S5', 'sale', '1', '2023-03-15', 110), ('S6', 'sale', '1', '2023-03-16', 999))");

    // The rows lie on the edges of the spans. S6, a day past March 15, would spoil the year's 110;
    // S2, on February 16, stays out of the month's 50 + 150; S4, on February 14, stays out of the
    // 30 + 50 of the fifteen days. The whole ledger has nothing before it, hence 0.0%.
    const std::pair<QString, QString> cases[] = {
        {"今年", "+200.0%"}, // 330 against 110, up to March 15 of last year
        {"本月", "-50.0%"},  // 100 against 200, from February 1 to 15
        {"", "+25.0%"},      // 100 against 80, in the fifteen days from February 15 on
        {"全部", "0.0%"},
    };
    for (const auto& [period, delta] : cases) {
        host.run("update dashpanel set saledate = '" + period + "'");
        EXPECT_EQ(sales_document(host)["kpis"][3]["delta"].toString(), delta) << period.toStdString();
    }
}

TEST(SalesPage, ListsThe200NewestOpenLinesOfAnyPeriod) {
    TestHost host;
    host.run(R"(
        with recursive day(n) as (select 1 union all select n + 1 from day where n < 250)
        insert into main (num, type, flag, finish, mdate)
            select 'O' || n, 'order', '1', '0', date('2020-01-01', n || ' days') from day;
        insert into main_product (num, p_id, p_qty, p_outed, p_endqty) select num, 'A', 1, 0, 0 from main)");

    // Order n is dated n days after the start, so the newest 200 of 250 run from O250 down to O51.
    // Sorted by number as text, O99 would come first.
    const QJsonArray table = sales_document(host)["table"].toArray();
    ASSERT_EQ(table.size(), 200);
    EXPECT_EQ(table.first()["orderNo"].toString(), "O250");
    EXPECT_EQ(table.last()["orderNo"].toString(), "O51");
}

} // namespace
} // namespace dashboard
