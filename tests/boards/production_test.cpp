/*
 * Runs the production sheet on its ledger as of 2 March 2024 and checks figures, charts, rings and
 * lists. The fixture opens the sheet before each test; a test then changes rows or settings
 * through the same host and makes the sheet load again, by its menu, a direct call or a saved
 * dialog. Expected numbers in later tests build on those of the first, so a change to the ledger
 * reaches several tests.
 */
#include "boards/production/w_view_make.h"
#include "tests/support/production_ledger.h"
#include "tests/support/test_host.h"
#include "tests/support/user.h"

#include <QRadioButton>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::ElementsAre;
constexpr auto null = std::nullopt;

class ProductionSheet : public testing::Test {
protected:
    ProductionSheet() {
        // The date has to be set before the sheet opens, since the load in `open` depends on it.
        host.today = {2024, 3, 2};
        host.run(production_ledger);
        sheet = host.open<w_view_make>();
    }

    const uo_chart& chart(const QString& name) const { return control<uo_chart>(*sheet, name); }
    QStringList figures() const {
        QStringList texts;
        for (auto name : {"t_todayin", "t_workstage", "t_badqty", "t_productonline", "t_workstageonline", "t_yuqi"})
            texts << canvas_text(*sheet, name);
        return texts;
    }
    Rows stored() { return host.sqlca.select("select makedate, defaultpage from dashpanel"); }

    // Must stay above `sheet`: members are destroyed in reverse order, so the sheet goes before
    // its host.
    TestHost host;
    std::unique_ptr<w_view_make> sheet;
};

TEST_F(ProductionSheet, ShowsTheLedger) {
    EXPECT_THAT(figures(), ElementsAre("1,234.57", "17.25", "0.5", "150", "80", "2"));

    EXPECT_THAT(chart("uo_7days").labels(), ElementsAre("02-25", "02-26", "02-27", "02-28", "02-29", "03-01", "03-02"));
    EXPECT_THAT(chart("uo_7days").series(), ElementsAre(Series{7, null, null, null, 1234, null, 1234}));
    // March's 1234.567 appears in three forms: whole here, rounded to 1,234.57 in t_todayin and
    // cut to 1234 in the daily chart. Months without entries are null, not 0.
    EXPECT_THAT(chart("uo_month").series(),
                ElementsAre(Series{null, 1341.567, 1234.567, null, null, null, null, null, null, null, null, 40}));
    EXPECT_THAT(chart("uo_personrank").labels(), ElementsAre("O'Neil", "二", "三", "四", "五"));
    EXPECT_THAT(chart("uo_personrank").series(), ElementsAre(Series{13, 5, null, null, null}));
    // Shares are rounded to two places, halves upwards: 250 / 400 = 0.625 gives 0.63, and 378 /
    // 400 = 0.945 gives 0.95 below.
    EXPECT_THAT(chart("uo_wgl").id_percent, ElementsAre(0.63)); // 250 of 400
    EXPECT_THAT(chart("uo_lpl").id_percent, ElementsAre(0.95)); // 378 of 400

    std::vector<int> palettes;
    for (auto name : {"uo_7days", "uo_personrank", "uo_month", "uo_wgl", "uo_lpl"})
        palettes.push_back(chart(name).il_colorstyle);
    EXPECT_THAT(palettes, ElementsAre(4, 8, 8, 8, 10));

    EXPECT_EQ(list_column(*sheet, "dw_workstage", "make_task_workstage_workstage"), (Row{"车削", "装配"}));
    EXPECT_EQ(list_column(*sheet, "dw_workstage", "p_percent"),
              (Row{"progress{21:#FF5021:RGB(255,255,255)}", "progress{99:#0AD71E:RGB(255,255,255)}"}));
    EXPECT_EQ(list_column(*sheet, "dw_task", "product_plan_product_p_size"), (Row{"DN15", null}));
    EXPECT_EQ(list_column(*sheet, "dw_task", "p_percent"), (Row{"progress{25:#FF5021:RGB(255,255,255)}", ""}));
}

TEST_F(ProductionSheet, ShowsAnIdleFactory) {
    host.run("delete from main; delete from workjob; delete from product_plan; delete from make_task");
    right_click(*sheet, "dw_1", "刷新数据");

    EXPECT_THAT(figures(), testing::Each("0"));
    EXPECT_TRUE(chart("uo_personrank").series().empty());
    // With nothing to divide by, the rings show a full 1 rather than 0.
    for (auto ring : {"uo_wgl", "uo_lpl"}) EXPECT_THAT(chart(ring).id_percent, ElementsAre(1));
    for (auto list : {"dw_workstage", "dw_task"}) EXPECT_EQ(list_column(*sheet, list, "p_percent"), Row());
}

TEST_F(ProductionSheet, ListsAtMost200LinesButCountsAll) {
    // Each pass doubles both tables, so seven passes make 128 times the rows. The two lines of
    // each list become 256, above the limit of 200, while the totals grow in full: 150 * 128 =
    // 19,200 and 80 * 128 = 10,240.
    for (int doubling = 0; doubling < 7; ++doubling) {
        host.run(R"(insert into make_task_workstage select * from make_task_workstage;
                    insert into product_plan_product select * from product_plan_product)");
    }
    sheet->ue_refsh();
    for (auto list : {"dw_workstage", "dw_task"}) EXPECT_EQ(list_column(*sheet, list, "p_percent").size(), 200);
    EXPECT_THAT(figures().mid(3, 2), ElementsAre("19,200", "10,240"));
}

TEST_F(ProductionSheet, EachListMenuActsOnItsOwnList) {
    host.save_file = "lines.xls";
    for (auto list : {"dw_task", "dw_workstage"})
        for (auto item : {"导出EXCEL", "表格设置"}) right_click(*sheet, list, item);
    // One entry per list, in the order of the clicks; a menu tied to the wrong list would repeat a
    // name.
    EXPECT_THAT(host.exported_lists, ElementsAre("dw_task", "dw_workstage"));
    EXPECT_EQ(host.configured_lists, host.exported_lists);
}

TEST_F(ProductionSheet, FollowsTheSavedPeriod) {
    in_dialog([&] { right_click(*sheet, "dw_task", "参数设置"); },
              [](QWidget& dialog) {
                  EXPECT_EQ(control<uo_xpddlb>(dialog, "ddlb_1").text(), "本月");
                  control<uo_xpddlb>(dialog, "ddlb_1").SelectItem("全部");
                  click(dialog, "cb_4");
              });
    // The start page keeps its stored `sale`, because rb_1 was not clicked.
    EXPECT_EQ(stored(), (Rows{{"全部", "sale"}}));
    EXPECT_THAT(figures(), ElementsAre("1,234.57", "17.25", "0.5", "161.5", "89", "2"));
    // The wider period brings in 1998 and 100, which push the earlier leaders, 13 and 5, to third
    // and fourth place.
    EXPECT_THAT(chart("uo_personrank").series(), ElementsAre(Series{1998, 100, 13, 5, null}));
    EXPECT_THAT(chart("uo_lpl").id_percent, ElementsAre(0.96));
}

TEST_F(ProductionSheet, SettingsStartFromWhatIsStored) {
    // In the first case 上周 is not offered, so the box is blank and saving stores 今年. In the second
    // there is no row, so the box shows the default for 2 March, and the save creates the row.
    // Clicking rb_1 leads to `make` in both, whether or not it was checked before.
    const struct {
        QString before, period;
        bool is_start_page;
        Row saved;
    } cases[] = {{"update dashpanel set makedate = '上周', defaultpage = 'make'", "", true, {"今年", "make"}},
                 {"delete from dashpanel", "最近30天", false, {"最近30天", "make"}}};
    for (const auto& c : cases) {
        host.run(c.before);
        in_dialog([&] { sheet->ue_config(); },
                  [&](QWidget& dialog) {
                      EXPECT_EQ(control<uo_xpddlb>(dialog, "ddlb_1").text(), c.period);
                      EXPECT_EQ(control<QRadioButton>(dialog, "rb_1").isChecked(), c.is_start_page);
                      for (auto button : {"rb_1", "cb_4"}) click(dialog, button);
                  });
        EXPECT_EQ(stored(), Rows{c.saved});
    }
}

} // namespace
} // namespace dashboard
