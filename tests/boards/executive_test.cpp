/*
 * Opens the executive sheet on the trade ledger and compares its texts, dials and charts with
 * figures worked out beforehand. The later tests also drive the settings dialog: they save a
 * period and targets, then check both the stored row and the sheet redrawn from it. Whatever
 * decides the period, the date or the stored row, has to be in place before the sheet is opened,
 * because opening it loads the figures.
 */
#include "boards/executive/w_view_boss.h"
#include "tests/support/test_host.h"
#include "tests/support/trade_ledger.h"
#include "tests/support/user.h"

#include <QTest>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::ElementsAre;
constexpr auto null = std::nullopt;

// Fills the year up with zeros, not nulls: `months({123.45})` is 123.45 and eleven zeros. These
// monthly charts draw a month without entries as 0, while the customer chart leaves a missing
// amount null.
Series months(Series first) {
    first.resize(12, 0);
    return first;
}

TEST(ExecutiveSheet, ShowsGrossFiguresBesideNetCharts) {
    TestHost host;
    host.run(trade_ledger);
    const auto sheet = host.open<w_view_boss>();
    // The return type is spelled out because a plain `auto` would drop the reference and try to
    // copy the chart.
    const auto chart = [&](const char* name) -> const uo_chart& { return control<uo_chart>(*sheet, name); };

    const std::pair<QString, QString> figures[] = {{"t_saletotal", "1,241,000.60"}, {"t_get", "620,500.30"},
                                                   {"t_buytotal", "30,000.00"},     {"t_profittotal", "225.00"},
                                                   {"t_payin", "1,234.57"},         {"t_pay", "-5.00"}};
    for (const auto& [name, text] : figures) EXPECT_EQ(canvas_text(*sheet, name), text);

    const std::tuple<const char*, double, int> dials[] = {{"uo_saletarget", 0.00090015, 4},
                                                          {"uo_profittarget", 0, 13},
                                                          {"uo_buytarget", 1, 10},
                                                          {"uo_profit", 0.12, 8},
                                                          {"uo_pay", 0.5, 10}};
    for (const auto& [name, share, palette] : dials) {
        EXPECT_THAT(chart(name).id_percent, ElementsAre(share)) << name;
        EXPECT_EQ(chart(name).il_colorstyle, palette) << name;
    }
    EXPECT_THAT(chart("uo_customer").labels(), ElementsAre("甲", "乙", "三", "四", "五"));
    EXPECT_THAT(chart("uo_customer").series(), ElementsAre(Series{1000, 801, null, null, null}));
    EXPECT_THAT(chart("uo_monthsale").series(), ElementsAre(months({0, 2000500, 1800})));
    EXPECT_THAT(chart("uo_monthbuy").series(), ElementsAre(months({0, 0, 30000, -50})));
    EXPECT_THAT(chart("uo_castout").series(), ElementsAre(months({123.45})));
}

// With no stored row, 9 March gives the whole year. Switching to 按月 takes the total from 3,240,500
// to 1,240,000; the 2,000,500 that goes is February's bar in the test above.
TEST(ExecutiveSheet, ShowsTheYearUntilTheTenthAndSavesTypedTargets) {
    TestHost host;
    host.run(trade_ledger);
    host.run("delete from dashpanel");
    host.today = {2024, 3, 9};
    const auto sheet = host.open<w_view_boss>();
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "3,240,500.00");

    in_dialog([&] { EXPECT_THAT(right_click(*sheet, "dw_1", "参数设置"), ElementsAre("刷新数据", "参数设置")); },
              [](QWidget& dialog) {
                  EXPECT_EQ(control<uo_xpddlb>(dialog, "ddlb_1").text(), "按年");
                  control<uo_xpddlb>(dialog, "ddlb_1").SelectItem("按月");
                  auto& target = control<uo_xp_editmask>(dialog, "em_saletarget");
                  target.selectAll();
                  // The letter and the comma are dropped, and of the ten digits left only nine are
                  // kept, so the closing 0 is lost.
                  QTest::keyClicks(&target, "12x34,567890");
                  // Key clicks alone do not raise this signal, which Qt sends on Enter or loss of
                  // focus.
                  emit target.editingFinished();
                  EXPECT_EQ(target.text(), "123,456,789");
                  control<uo_xp_editmask>(dialog, "em_buytarget").clear();
                  click(dialog, "cb_4");
              });
    // The row was deleted above, so the save has to insert one. The emptied buy target is stored
    // as 0, not null.
    EXPECT_EQ(host.sqlca.select("select bossdate, saletarget, profittarget, buytarget from dashpanel"),
              (Rows{{"按月", 123456789, 0, 0}}));
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "1,240,000.00");
    EXPECT_THAT(control<uo_chart>(*sheet, "uo_saletarget").id_maxvalue, ElementsAre(123456789));
}

TEST(ExecutiveSheet, FallsBackToTheDefaultPeriodButKeepsItsTargetsWhenTheSettingsCannotBeReadAgain) {
    TestHost host;
    host.run(trade_ledger);
    host.run("update dashpanel set bossdate = '按年', saletarget = 500");
    const auto sheet = host.open<w_view_boss>();
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "3,241,500.60");

    in_dialog([&] { sheet->ue_config(); },
              [&](QWidget& dialog) {
                  // Set once the dialog is open, so that the statements counted are those of the
                  // save and the failure hits the reload after it.
                  host.fail_statement(5); // the save's begin, count, update and commit come first
                  click(dialog, "cb_4");
              });
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_THAT(host.warnings.front().toStdString(), testing::StartsWith("数据加载失败！"));
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "1,241,000.60") << "March, as for a user without settings";
    EXPECT_THAT(control<uo_chart>(*sheet, "uo_saletarget").id_maxvalue, ElementsAre(500)) << "the target as read";
}

} // namespace
} // namespace dashboard
