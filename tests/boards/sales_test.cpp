/*
 * Opens the sales board on a small SQLite ledger and checks its figures, charts, order list, menus
 * and saved settings. The fixture writes the ledger first and opens the board afterwards, so a
 * later change to the database shows up after a refresh or a saved settings dialog. Expected
 * values are read from the board's controls by name, and from the dashpanel table for what a save
 * has stored. Failures are provoked through the host or the database itself, and the host collects
 * the warnings, exports and other requests that the board makes.
 */
#include "boards/sales/w_view_sale.h"
#include "tests/support/test_host.h"
#include "tests/support/user.h"

#include <QFile>
#include <QLabel>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Property;
using testing::StartsWith;
// Stands for an empty cell or chart value in the expected rows and series, which keeps them apart
// from a real 0.
constexpr auto null = std::nullopt;

/// Today is 2024-03-15, so the default period is March.
class SalesSheet : public testing::Test {
protected:
    // Most rows probe one rule. S3 lies outside March, S4 has flag 0, and S2 has no customer or
    // profit. In order O1 the product 'closed' has 0.8 - 0.1 - 0.7 left, which is zero in decimal
    // but leaves a tiny rest in binary floating point, and 'unknown' has a null p_endqty. Changing
    // a number here changes the sums expected in several tests.
    SalesSheet() {
        host.run(R"(
            insert into main (num, type, flag, mdate, customer, total, profit, qkall, get, afterpay, beforepay) values
                ('S1', 'sale', '1', '2024-03-01', 'O''Neil', 3000000000.5, 370350000, 10.9, 1500000000, null, 0.25),
                ('S2', 'sale', '1', '2024-03-15', null,      0.4,          null,      1,    null,       0,    null),
                ('S3', 'sale', '1', '2024-01-31', '宏达',    700,          70,        0,    700,        0,    0),
                ('S4', 'sale', '0', '2024-03-02', '宏达',    999,          9,         9,    9,          9,    9);
            insert into main_product (num, p_id, p_name, p_qty) values
                ('S1', 'A', '#45钢', 2.25), ('S2', 'B', '#45钢', 0.25), ('S2', 'C', '齿轮', 1), ('S3', 'C', '齿轮', 50);

            insert into main (num, type, flag, finish, mdate, total) values
                ('O1', 'order', '1', '0', '2024-03-05', 100.9), ('O2', 'order', '1', '0', '2023-12-01', 5),
                ('O3', 'order', '1', '1', '2024-03-06', 20),
                ('B1', 'buy', '1', '0', '2024-03-05', 1), ('B2', 'buy', '0', '0', '2024-03-05', 1);
            insert into main_product (num, p_id, p_qty, p_outed, p_endqty) values
                ('O1', 'A', 10, 2.5, 0), ('O1', 'closed', 0.8, 0.1, 0.7), ('O1', 'unknown', 5, 0, null),
                ('O2', 'B', 4, 0, 0), ('O3', 'A', 9, 0, 0);
            insert into main_product (num, orderid, p_idprt, p_qty, p_outed) values
                ('B1', 'O1', 'A', 100, 7), ('B2', 'O1', 'A', 100, 100);
            insert into product_store (p_id, p_qty) values ('A', 3), ('A', 4.5);
            insert into material_plan_product (p_orderid, p_idprt, p_qty, p_outed) values ('O1', 'A', 8, 8);
            insert into make_task (num, orderid, p_id) values ('M1', 'O1', 'A'), ('M2', 'O1', 'A');
            insert into make_task_workstage (num, p_qty, p_yjgqty) values ('M1', 10, 10), ('M1', 10, 5), ('M2', 10, 0);
            insert into product_plan_product (p_orderid, p_id, p_qty) values ('O1', 'A', 6), ('O1', 'A', 6))");
        // Opened last, because the board reads its data as it opens.
        sheet = host.open<w_view_sale>();
    }

    const uo_chart& chart(const QString& name) const { return control<uo_chart>(*sheet, name); }
    Row orders(const QString& column) const { return list_column(*sheet, "dw_order", column); }
    // Reads without a where clause, so a second row left behind by a save would make the
    // comparison with a single expected row fail.
    Rows stored() {
        return host.sqlca.select("select saledate, buypercent, makeplan, planwf, defaultpage from dashpanel");
    }
    // The dialog is opened by one callable and operated by the other, so expectations on its
    // result belong after this call.
    void in_settings(const std::function<void(QWidget&)>& work) {
        in_dialog([&] { sheet->ue_config(); }, work);
    }

    // Declared before the sheet, so that it is destroyed after it; the board uses its host for as
    // long as it lives.
    TestHost host;
    std::unique_ptr<w_view_sale> sheet;
};

TEST_F(SalesSheet, ShowsTheLedger) {
    // Figures drop their decimals instead of rounding: March sales are 3000000000.5 + 0.4 =
    // 3000000000.9 and show 3000000000, orders are 100.9 + 20 = 120.9 and show 120, and unpaid
    // amounts are 10.9 + 1 = 11.9 and show 11. O2 is unfinished too, but dates from December, so
    // one order remains not delivered.
    const std::pair<QString, QString> figures[] = {{"t_neworder", "2"},
                                                   {"t_ordertotal", "120"},
                                                   {"t_ordernotout", "1"},
                                                   {"t_saletotal", "3000000000"},
                                                   {"t_paytotal", "11"}};
    for (const auto& [name, text] : figures) EXPECT_EQ(canvas_text(*sheet, name), text);

    EXPECT_THAT(chart("uo_customer").labels(), ElementsAre("O'Neil", "二", "三", "四", "五"));
    // Charts do round: 3000000000.5 becomes 3000000001, and the 0.4 of the sale without a customer
    // becomes 0. That sale keeps its place under the placeholder label 二, and the unused places up
    // to five stay null.
    EXPECT_THAT(chart("uo_customer").series(), ElementsAre(Series{3000000001, 0, null, null, null}));
    EXPECT_THAT(chart("uo_product").labels(), ElementsAre("#45钢", "齿轮", "三", "四", "五"));
    // Products are merged by name, not by id: A and B are both '#45钢', and 2.25 + 0.25 = 2.5
    // rounds to 3. The 50 gears of January do not count.
    EXPECT_THAT(chart("uo_product").series(), ElementsAre(Series{3, 1, null, null, null}));
    // The month chart covers the year and keeps its decimals. Resizing fills the nine months after
    // March with null.
    Series months{700, null, 3000000000.9};
    months.resize(12);
    EXPECT_THAT(chart("uo_month").series(), ElementsAre(months));
    // 370350000 of 3000000000.9 is 0.1234, kept to two decimals.
    EXPECT_THAT(chart("uo_profit").id_percent, ElementsAre(0.12));
    EXPECT_THAT(chart("uo_pay").id_percent, ElementsAre(0.5));

    // The list is not bound to the period, so O2 from December is in it. Finished O3 and the two
    // products 'closed' and 'unknown' are not.
    EXPECT_EQ(orders("num"), (Row{"O2", "O1"}));
    EXPECT_EQ(orders("p_notout"), (Row{4, 7.5_dec}));
    // Product A has two store rows, 3 + 4.5 = 7.5; product B has none and shows null, not 0.
    EXPECT_EQ(orders("p_storeqty"), (Row{null, 7.5_dec}));
    // The stages of both tasks are summed before dividing: 10 + 5 + 0 of 30 is 50 percent. An
    // average per task would give 37.5.
    EXPECT_EQ(orders("p_makeprogress"), (Row{"", "progress{50:#0A93E7:RGB(255,255,255)}"}));
    // Purchase progress and planned quantity are optional columns; until the settings switch them
    // on they hold 0 whatever the ledger says.
    EXPECT_EQ(orders("p_buyprogress"), (Row{"0", "0"}));
    EXPECT_EQ(orders("p_planqty"), (Row{0, 0}));
}

TEST_F(SalesSheet, RefreshesFromItsMenu) {
    EXPECT_EQ(chart("uo_customer").il_colorstyle, 4);
    host.run("delete from main");
    EXPECT_THAT(right_click(*sheet, "dw_1", "刷新数据"), ElementsAre("刷新数据"));

    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "0");
    EXPECT_EQ(orders("num"), Row());
    EXPECT_TRUE(chart("uo_customer").series().empty());
    EXPECT_TRUE(control<QWidget>(chart("uo_customer"), "no_data").isVisible());
    // With nothing to draw the chart changes from palette 4 to palette 10, and the profit ring
    // falls back to a full 1, since there is no total to divide by.
    EXPECT_EQ(chart("uo_customer").il_colorstyle, 10);
    EXPECT_THAT(chart("uo_profit").id_percent, ElementsAre(1));
}

TEST_F(SalesSheet, ListMenuReachesExportAndTableSettings) {
    // The returned list is the whole menu, and the named entry is the one picked. With save_file
    // still unset this export must leave no trace in exported_lists.
    EXPECT_THAT(right_click(*sheet, "dw_order", "导出EXCEL"), ElementsAre("参数设置", "导出EXCEL", "表格设置"));
    host.save_file = "orders.xls"; // the first time the user cancelled
    right_click(*sheet, "dw_order", "导出EXCEL");
    right_click(*sheet, "dw_order", "表格设置");
    EXPECT_THAT(host.exported_lists, ElementsAre("dw_order"));
    EXPECT_THAT(host.configured_lists, ElementsAre("dw_order"));
}

TEST_F(SalesSheet, FollowsSavedSettings) {
    in_dialog([&] { right_click(*sheet, "dw_order", "参数设置"); },
              [](QWidget& dialog) {
                  EXPECT_EQ(control<uo_xpddlb>(dialog, "ddlb_1").text(), "最近30天");
                  control<uo_xpddlb>(dialog, "ddlb_1").SelectItem("今年");
                  for (const char* button : {"cbx_buypercent", "cbx_plan", "cb_4"}) click(dialog, button);
              });
    EXPECT_EQ(stored(), (Rows{{"今年", "Y", "Y", "N", ""}}));
    // The year adds the 700 of January: 3000000700.9, again cut to whole units.
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "3000000700");
    // B1 has 7 of 100 delivered. B2 has flag 0; counting it would give 107 of 200.
    EXPECT_EQ(orders("p_buyprogress"), (Row{"", "progress{7:#FF5021:RGB(255,255,255)}"}));
    // All 8 of 8 are out, yet the bar stops at 99.
    EXPECT_EQ(orders("p_kcoutprogress"), (Row{"", "progress{99:#0AD71E:RGB(255,255,255)}"}));
    EXPECT_EQ(orders("p_planqty"), (Row{null, 12}));

    in_settings([](QWidget& dialog) {
        // The second click on rb_1 must not clear the choice, so 'sale' is stored as the default
        // page.
        for (const char* button : {"cbx_plan", "rb_1", "rb_1", "cb_4"}) click(dialog, button);
    });
    EXPECT_EQ(stored(), (Rows{{"今年", "Y", "N", "N", "sale"}}));
}

TEST_F(SalesSheet, KeepsItsListOptionsWhenItCannotReadTheSettingsAgain) {
    in_settings([](QWidget& dialog) { click(dialog, "cbx_buypercent"), click(dialog, "cb_4"); });
    in_settings([&](QWidget& dialog) {
        control<uo_xpddlb>(dialog, "ddlb_1").SelectItem("今年");
        // The fifth statement is therefore the first one after the commit: the new period is
        // stored, but the board fails to read it back.
        host.fail_statement(5); // the save's begin, count, update and commit come first
        click(dialog, "cb_4");
    });
    EXPECT_EQ(stored(), (Rows{{"今年", "Y", "N", "N", ""}}));
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_THAT(host.warnings.front().toStdString(), StartsWith("数据加载失败！"));
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "3000000000") << "the period of a user without settings";
    EXPECT_EQ(orders("p_buyprogress"), (Row{"", "progress{7:#FF5021:RGB(255,255,255)}"})) << "the options as read";
}

TEST_F(SalesSheet, KeepsTheSettingsWhenASaveIsRejectedAndCancelled) {
    // The row is added behind the open board's back. Had the cancelled dialog caused a reload, the
    // period 全部 would bring in January and show 3000000700.
    host.run(R"(insert into dashpanel (userid, saledate, defaultpage) values ('admin', '全部', 'boss');
                create trigger refuse before update on dashpanel begin select raise(abort, 'no'); end)");
    in_settings([](QWidget& dialog) {
        click(dialog, "cb_4");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cb_1");
    });
    EXPECT_THAT(host.warnings, ElementsAre("保存失败！\nno"));
    EXPECT_EQ(stored(), (Rows{{"全部", null, null, null, "boss"}}));
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "3000000000") << "a cancelled dialog reloads nothing";
}

TEST_F(SalesSheet, ShowsNoFigureUntilTheConnectionIsBack) {
    const auto note = [&](const char* chart_name) { return &control<QLabel>(chart(chart_name), "no_data"); };
    // Written before the connection is cut, so the last refresh has something new to show: two
    // March sales of 1 each make 2.
    host.run("update main set total = 1");
    host.sqlca.disconnect();
    // Away, so that the refresh cannot connect again.
    const QString away = host.file + ".away";
    ASSERT_TRUE(QFile::rename(host.file, away));
    sheet->ue_refsh();
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_THAT(host.warnings.front().toStdString(), StartsWith("数据加载失败！"));
    // The failed refresh must also end the host's waiting state.
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "");
    EXPECT_EQ(orders("num"), Row());
    for (const char* name : {"uo_customer", "uo_month", "uo_profit"}) {
        EXPECT_THAT(chart(name).series(), IsEmpty()) << name;
        EXPECT_THAT(chart(name).id_percent, IsEmpty()) << name;
        EXPECT_THAT(note(name), Property(&QLabel::text, "数据加载失败")) << name;
        EXPECT_TRUE(note(name)->isVisible()) << name;
    }

    ASSERT_TRUE(QFile::rename(away, host.file));
    sheet->ue_delete();
    sheet->ue_refsh();
    EXPECT_EQ(canvas_text(*sheet, "t_saletotal"), "2");
    EXPECT_FALSE(note("uo_month")->isVisible());
}

TEST_F(SalesSheet, NotesTheThemeColour) {
    for (const int theme : {3, 5}) {
        host.gi_theme = theme;
        // Both themes are expected to give the same colour, held as decimal text.
        sheet->ue_tabstrip_bck_color_changed(0);
        EXPECT_EQ(host.gs_newcolor, "13298404");
    }
}

} // namespace
} // namespace dashboard
