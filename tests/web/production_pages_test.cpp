/*
 * Compares the JSON that the two production pages build with the full text expected of it, down to
 * the order of keys and the spaces. Both pages share the same figures and charts and differ only
 * in their tables, so the common beginning stands once and each test adds its lists. The documents
 * are built straight from the sheets, without opening them or loading a page. A host starts
 * without production data, so a test that wants the ledger runs it first.
 */
#include "tests/support/production_ledger.h"
#include "tests/support/test_host.h"
#include "web/pages/w_view_make_echarts.h"
#include "web/pages/w_view_make_task_main_echarts.h"

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

/// The ledger's document up to its lists. The stored period, March, plays no part.
const std::string figures =
    R"({"updated":"2024-03-02 09:30","kpis":[)"
    R"({"key":"todayOutput","value":"1,234.57","delta":"0.0%","deltaUp":true,"color":"#4f7cff"},)"
    R"({"key":"todayReport","value":"17.25","delta":"0.0%","deltaUp":true,"color":"#06b6d4"},)"
    R"({"key":"todayScrap","value":"0.5","delta":"0.0%","deltaUp":false,"color":"#f59e0b"},)"
    R"({"key":"wipProduct","value":"161.5","delta":"0.0%","deltaUp":true,"color":"#22c55e"},)"
    R"({"key":"wipProcess","value":"89","delta":"0.0%","deltaUp":true,"color":"#8b5cf6"},)"
    R"({"key":"overdueProduct","value":"2","delta":"0.0%","deltaUp":true,"color":"#ef4444"}],)"
    R"("charts":{"planFinishRate":{"value":"60.66"},"yieldRate":{"value":"96.33"},)"
    R"("annualOutput":{"categories":["02-25","02-26","02-27","02-28","02-29","03-01","03-02"],)"
    R"("values":[7,0,0,0,1234.567,0,1234.567]},)"
    R"("monthlyOutput":{"categories":["1月","2月","3月","4月","5月","6月","7月","8月","9月","10月","11月","12月"],)"
    R"("values":[0,1341.567,1234.567,0,0,0,0,0,0,0,0,40]},)"
    R"("reportRank":{"names":["张三","O'Neil","","",""],"values":[100,13,5,0,0]}}, "tables": )";

class ProductionPages : public testing::Test {
protected:
    // The seven days of the output chart end on this day and take in February 29. Another date
    // would change nearly all the figures expected above.
    ProductionPages() { host.today = {2024, 3, 2}; }

    std::string production() { return w_view_make_echarts(host).of_build_json().toStdString(); }
    // A new sheet for each call, so a parent order set for one document cannot carry over to the
    // next. It has to be set before the document is built; an empty one stands for the list of
    // open orders.
    std::string work_orders(const QString& parent_order = {}) {
        w_view_make_task_main_echarts sheet(host);
        sheet.set_parent_order(parent_order);
        return sheet.of_build_json().toStdString();
    }

    TestHost host;
};

TEST_F(ProductionPages, WriteTheOpenStagesAndPlanLines) {
    host.run(production_ledger);
    // The percentages follow from the quantities beside them. For T1, 20 completed and 1 bad of
    // 100 make 21, so bad pieces count as progress; for T2, 991 of 1000 is 99.1, written as 99. Of
    // the plan lines, 50 of 200 give 25, while -1 of 11 would be negative and is written as 0,
    // though the quantity itself stays -1.
    EXPECT_EQ(production(),
              figures +
                  R"({"left":[{"taskNo":"T1","customer":"宏达","pzh":"Z1","orderId":"O1","productName":"叶轮",)"
                  R"("workstage":"车削","pQty":"100","completedQty":"20","badQty":"1","pPercent":"21"},)"
                  R"({"taskNo":"T2","customer":"","pzh":"","orderId":"","productName":"",)"
                  R"("workstage":"装配","pQty":"1000","completedQty":"991","badQty":"0","pPercent":"99"}],)"
                  R"("right":[{"planNo":"P1","customer":"宏达","pzh":"Z1","productCode":"A","productName":"1/2\"泵",)"
                  R"("unit":"台","color":"蓝","spec":"DN15","brand":"清源","orderId":"O1",)"
                  R"("pQty":"200","pOuted":"50","pPercent":"25"},)"
                  R"({"planNo":"P2","customer":"","pzh":"","productCode":"","productName":"",)"
                  R"("unit":"","color":"","spec":"","brand":"","orderId":"",)"
                  R"("pQty":"11","pOuted":"-1","pPercent":"0"}]}})");
}

TEST_F(ProductionPages, WriteTheOpenWorkOrdersOrThoseOfAParent) {
    host.run(production_ledger);
    // An order with nothing but a number and dates: texts come out empty and quantities as "0",
    // not as null. The text stops after the key "processes", so each use adds the list of stages
    // and the closing brace.
    const auto bare_order = [](const std::string& num, const std::string& mdate, const std::string& p_enddate) {
        return R"({"num":")" + num + R"(","orderid":"","mdate":")" + mdate + R"(","p_enddate":")" + p_enddate +
               R"(","p_idprt":"","p_nameprt":"","p_sizeprt":"","p_id":"","p_name":"","p_size":"",)"
               R"("p_qty":"0","p_lossqty":"0","processes":)";
    };
    // Only the stage under way carries a percentage; finished and pending ones have none. An order
    // without stages keeps an empty list, as T3 does.
    EXPECT_EQ(work_orders(),
              figures +
                  R"({"table":[{"num":"T1","orderid":"O1","mdate":"2024-03-01","p_enddate":"2024-03-01",)"
                  R"("p_idprt":"A","p_nameprt":"泵","p_sizeprt":"DN15","p_id":"B","p_name":"叶轮","p_size":"D80",)"
                  R"("p_qty":"2.5","p_lossqty":"1","processes":[{"name":"下料","status":"done"},)"
                  R"({"name":"车削","status":"doing","pct":"30"},{"name":"","status":"pending"}]},)" +
                  bare_order("T2", "2024-01-05", "") + R"([{"name":"装配","status":"done"}]},)" +
                  bare_order("T3", "2024-03-01", "2024-03-02") + "[]}]}}");
    // With a parent given, its child orders T4 and T5 take the place of T1 to T3. The figures
    // before them stay the same, so the parent narrows the table alone.
    EXPECT_EQ(work_orders("T1"), figures + R"({"table":[)" + bare_order("T4", "2024-03-01", "2024-03-01") +
                                     R"([{"name":"铸造","status":"done"}]},)" +
                                     bare_order("T5", "2024-03-01", "2024-03-01") +
                                     R"([{"name":"铸造","status":"pending"}]}]}})");
}

TEST_F(ProductionPages, GiveEveryOrderOfANumberItsFirstTenStages) {
    // Two orders whose numbers are empty and null. The stages below are stored under the empty
    // number only, yet both orders are expected to show them.
    host.run("insert into make_task (num, flag, finish) values ('', '1', '0'), (null, '1', '0')");
    // Stored from 12 down to 1, so that the order of insertion cannot pass for the order of sort.
    for (int sort = 12; sort >= 1; --sort)
        host.sqlca.execute(
            {"insert into make_task_workstage (num, sort, workstage) values ('', ?, ?)", sort, QString::number(sort)});

    const QString document = QString::fromStdString(work_orders());
    // Twice ten of the twelve stages. The closing bracket in the next check shows that stage 10 is
    // the last of its list; sorted as text, "10" would come right after "1".
    EXPECT_EQ(document.count(R"("status")"), 20);
    EXPECT_EQ(document.count(R"({"name":"10","status":"pending"}])"), 2);
}

TEST_F(ProductionPages, HaveFullRatesWhenNothingWasPlanned) {
    // Nothing planned and nothing made would mean dividing by zero; both rates are 100 instead.
    EXPECT_THAT(production(), HasSubstr(R"("planFinishRate":{"value":"100"},"yieldRate":{"value":"100"})"));
    // The ranking still has five places, filled with zeros, and the lists are empty arrays rather
    // than missing keys, so the page finds the same structure as with data.
    EXPECT_THAT(production(), EndsWith(R"("values":[0,0,0,0,0]}}, "tables": {"left":[],"right":[]}})"));
    EXPECT_THAT(work_orders(), EndsWith(R"("tables": {"table":[]}})"));
}

} // namespace
} // namespace dashboard
