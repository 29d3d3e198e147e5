/*
 * Checks the warehouse board, its settings dialog and the category picker against a seeded
 * database. Clicks and key presses go to the real controls, while the host answers the questions
 * and records what was asked, warned or exported. Dialogs nest: a board menu opens the settings,
 * and the settings open the picker, whose choice returns to the settings list and reaches the
 * database when that dialog is saved. The picker is also tested alone, with a host that offers it
 * a list to fill.
 */
#include "boards/warehouse/templates.h"
#include "boards/warehouse/w_product_sort_vm.h"
#include "boards/warehouse/w_view_store.h"
#include "tests/support/test_host.h"
#include "tests/support/user.h"
#include "tests/support/warehouse_ledger.h"

#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
constexpr auto null = std::nullopt;

// Sorted by the last column the picker shows O'Neil, 100%棉, 五金, 1000D;牛津 as rows 0 to 3, and the
// tests click by these numbers. The names carry a quote, a percent sign and the semicolon that
// separates stored categories, to catch text that is taken for syntax.
constexpr char categories[] = R"(insert into product_sort (id, lvname, sort) values
    (1, '五金', 3), (2, '100%棉', 2), (3, '1000D;牛津', 4), (4, 'O''Neil', 1))";

// Works for the settings dialog as well as the picker, as both name their list dw_1 and its column
// lvname.
Row names(const QWidget& window) {
    return list_column(window, "dw_1", "lvname");
}

/// Clicks a row at its left end, where the picker has its check box.
void click_row(const QWidget& window, int row) {
    const u_dw& list = control<u_dw>(window, "dw_1");
    // Only the height is taken from the cell; the click goes to the viewport because that is what
    // visualRect measures in.
    const QRect cell = list.view().visualRect(list.model().index(row, 0));
    QTest::mouseClick(list.view().viewport(), Qt::LeftButton, {}, {10, cell.center().y()});
}

// Ticks add up, so several rows can be chosen before cb_1a hands them over.
void tick_and_choose(const QWidget& picker, std::initializer_list<int> rows) {
    for (const int row : rows) click_row(picker, row);
    click(picker, "cb_1a");
}

class WarehouseSheet : public testing::Test {
protected:
    WarehouseSheet() {
        host.run(warehouse_ledger);
        host.run(categories);
        sheet = host.open<w_view_store>();
    }

    const uo_chart& chart(const QString& name) const { return control<uo_chart>(*sheet, name); }
    Row stored() { return host.sqlca.select_row("select storedate, storesort, defaultpage from dashpanel"); }
    void in_settings(const std::function<void(QWidget&)>& work) {
        in_dialog([&] { right_click(*sheet, "dw_task", "参数设置"); }, work);
    }
    // The picker opens on top of the settings dialog, hence an in_dialog inside the one that
    // in_settings runs. Rows are picker rows, not rows of the settings list.
    static void add_categories(const QWidget& dialog, std::initializer_list<int> rows) {
        in_dialog([&] { click(dialog, "cb_1"); }, [&](QWidget& picker) { tick_and_choose(picker, rows); });
    }

    TestHost host;
    std::unique_ptr<w_view_store> sheet;
};

TEST_F(WarehouseSheet, CountsAndListsTheOpenWork) {
    QStringList counters;
    for (const char* name : {"t_buy", "t_kcout", "t_taskin", "t_ordernotout", "t_kcback", "t_kcyj"})
        counters << canvas_text(*sheet, name);
    // The six counters are compared at once, in the order of the names above.
    EXPECT_THAT(counters, ElementsAre("2", "1", "1", "1", "3", "2"));

    EXPECT_EQ(list_column(*sheet, "dw_buynotin", "main_product_p_notout"), (Row{2, 0.8_dec}));
    EXPECT_EQ(list_column(*sheet, "dw_buynotin", "p_percent"),
              (Row{"progress{34:#0A93E7:RGB(255,255,255)}", "progress{99:#0AD71E:RGB(255,255,255)}"}));
    EXPECT_EQ(list_column(*sheet, "dw_task", "p_notout"), Row{5.5_dec});
    EXPECT_EQ(list_column(*sheet, "dw_task", "p_percent"), Row{""});

    const ListModel& purchases = control<ListControl>(*sheet, "dw_buynotin").model();
    EXPECT_EQ(purchases.index(0, 2).data().toString(), "宏达");
    EXPECT_EQ(purchases.index(1, 2).data().toString(), "S9");
    // The model gives the text as the user sees it, here with a thousands separator, whereas
    // list_column compares values.
    EXPECT_EQ(purchases.index(1, 8).data().toString(), "1,000.3");
}

TEST_F(WarehouseSheet, ChartsTheLedger) {
    // The stored choice is 五金, 空, an empty entry, O'Neil, 未估价 and 五金 again. The empty entry and 空
    // get no slice, while the repeated 五金 gets a second one.
    EXPECT_THAT(chart("uo_kcrate").labels(), ElementsAre("五金", "O'Neil", "未估价", "五金"));
    EXPECT_THAT(chart("uo_picking").labels(), ElementsAre("钢板", "螺栓", "三", "四", "五"));
    // The month charts always have twelve places and the rankings five, with null where there is
    // nothing. The pie has just as many values as labels; a negative stock such as -7 and an
    // unpriced null are passed on unchanged.
    const std::tuple<QString, int, Series> charts[] = {
        {"uo_kcrate", 2, {3000000000.5, -7, null, 3000000000.5}},
        {"uo_monthkcout", 2, {25, 100, 25, null, null, null, null, null, null, null, null, null}},
        {"uo_monthbuy", 10, {null, null, 2.5, null, null, null, null, null, null, null, null, 40}},
        {"uo_picking", 8, {13, 12, null, null, null}},
        {"uo_buy", 2, {3, null, null, null, null}}};
    for (const auto& [name, palette, values] : charts) {
        EXPECT_THAT(chart(name).series(), ElementsAre(values)) << name.toStdString();
        EXPECT_EQ(chart(name).il_colorstyle, palette) << name.toStdString();
    }
}

TEST_F(WarehouseSheet, PieHasAtMostFiveSlicesAndKeepsNoOldOnes) {
    // 空 is dropped before the limit of five applies: four times 五金 and 未估价 fill the pie, and
    // O'Neil as the sixth remaining name is cut off.
    host.run("update dashpanel set storesort = '空;五金;五金;五金;五金;未估价;O''Neil'");
    sheet = host.open<w_view_store>();
    EXPECT_THAT(chart("uo_kcrate").labels(), ElementsAre("五金", "五金", "五金", "五金", "未估价"));

    // With the stock gone, the refresh has to clear the five slices drawn before instead of
    // leaving them.
    host.run("delete from product_store");
    sheet->ue_refsh();
    EXPECT_THAT(chart("uo_kcrate").labels(), IsEmpty());
    EXPECT_THAT(chart("uo_kcrate").series(), IsEmpty());
}

// Not built on the fixture, which would add its own ledger to this one. Each expected value equals
// the number in its label, so a value joined to the wrong category is noticed.
TEST(WarehouseSheetOfManyCategories, ShowsTheFirstFiveThatHaveStock) {
    TestHost host;
    host.run(many_categories_ledger);
    const auto sheet = host.open<w_view_store>();
    const uo_chart& pie = control<uo_chart>(*sheet, "uo_kcrate");
    EXPECT_THAT(pie.labels(), ElementsAre("类0494", "类0497", "类0500", "类0503", "类0506"));
    EXPECT_THAT(pie.series(), ElementsAre(Series{494, 497, 500, 503, 506}));
}

TEST_F(WarehouseSheet, MenusActOnTheListThatWasClicked) {
    host.save_file = "仓库看板.xls";
    for (const char* list : {"dw_task", "dw_buynotin"})
        for (const char* item : {"导出EXCEL", "表格设置"}) right_click(*sheet, list, item);
    EXPECT_THAT(host.exported_lists, ElementsAre("dw_task", "dw_buynotin"));
    // Each list was clicked once for either entry, so both records hold the same names in the same
    // order.
    EXPECT_EQ(host.configured_lists, host.exported_lists);
    EXPECT_THAT(right_click(*sheet, "dw_1"), ElementsAre("刷新数据"));
}

TEST_F(WarehouseSheet, FollowsItsSettings) {
    in_settings([&](QWidget& dialog) {
        // Answer 2 declines and 1 agrees: of the three questions about 五金 the first two change
        // nothing, and the last removes its first entry.
        host.answer = 2;
        click(dialog, "cb_3"); // no row is highlighted yet, so the first is meant
        click_row(dialog, 0);
        for (const int answer : {2, 1}) {
            host.answer = answer;
            click(dialog, "cb_3");
        }
        // Picker row 0 is O'Neil, already in the list and therefore skipped with a notice; row 1,
        // 100%棉, is added as the fifth category.
        add_categories(dialog, {0, 1});
        control<uo_xpddlb>(dialog, "ddlb_1").SelectItem("全部");
        click(dialog, "cb_4");
    });

    EXPECT_THAT(host.questions, ElementsAre("确定删除【五金】吗？", "确定删除【五金】吗？", "确定删除【五金】吗？"));
    EXPECT_THAT(host.infos, ElementsAre("【O'Neil】的类别已添加过，本次略过！"));
    EXPECT_EQ(stored(), (Row{"全部", "空;O'Neil;未估价;五金;100%棉;", "sale"}));
    // 空 and 100%棉 are saved but have no slice, so three of the five stored names appear.
    EXPECT_THAT(chart("uo_kcrate").labels(), ElementsAre("O'Neil", "未估价", "五金"));
    EXPECT_THAT(chart("uo_picking").series(), ElementsAre(Series{112, 13, 7, null, null}));
}

TEST_F(WarehouseSheet, RefusesASixthCategoryAndANameWithTheSeparator) {
    const Row before = stored();
    in_settings([&](QWidget& dialog) {
        // The list already has five entries; row 3, 1000D;牛津, makes six and the save is refused
        // for the count. Deleting the first leaves five, and the same save is then refused for the
        // semicolon, which would split the name in two when read back.
        add_categories(dialog, {3});
        click(dialog, "cb_4");
        click_row(dialog, 0);
        click(dialog, "cb_3");
        click(dialog, "cb_4");
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_THAT(host.warnings, ElementsAre("最多支持5个分类", "类别【1000D;牛津】的名称含有分隔符“;”，无法保存！"));
    EXPECT_EQ(stored(), before);
}

TEST_F(WarehouseSheet, DeletesTheHighlightedCategoryElseTheFirst) {
    in_settings([&](QWidget& dialog) {
        click(dialog, "cb_3");
        // After the first deletion the list is 空, O'Neil, 未估价, 五金, so row 2 is 未估价.
        click_row(dialog, 2);
        click(dialog, "cb_3");
        EXPECT_EQ(names(dialog), (Row{"空", "O'Neil", "五金"}));
        click(dialog, "cb_2");
    });
    EXPECT_THAT(host.questions, ElementsAre("确定删除【五金】吗？", "确定删除【未估价】吗？"));
    // The stored text keeps its empty entry between two semicolons, although the dialog does not
    // list it.
    EXPECT_EQ(stored(), (Row{"本月", "五金;空;;O'Neil;未估价;五金;", "sale"})) << "a cancelled dialog writes nothing";
}

/// The picker as the host opens it for its own window.
class CategoryPicker : public testing::Test {
protected:
    // Offers the picker a list outside any window. Resetting dw_2 makes nav_setup_dw_2 return
    // null, as if the window to be filled were closed.
    struct NavigationHost : TestHost {
        ListControl* nav_setup_dw_2() override { return dw_2.get(); }
        std::unique_ptr<ListControl> dw_2 = std::make_unique<ListControl>(d_product_sort_vm_1, nullptr);
    };

    CategoryPicker() { host.run(categories); }

    // Without a flag the choice goes to the host's list; the flag "dashpanel" keeps that list
    // untouched.
    void in_picker(const std::function<void(QWidget&)>& work, const Text& flag = null) {
        in_dialog([&] { w_product_sort_vm(host, flag, nullptr).respond(); }, work);
    }
    static Row search(const QWidget& picker, const QString& text) {
        auto& box = control<uo_xp_textbox>(picker, "sle_name");
        box.setText(text);
        QTest::keyClick(&box, Qt::Key_Return);
        return names(picker);
    }

    NavigationHost host;
};

TEST_F(CategoryPicker, SearchesForTheTextAsItWasTyped) {
    in_picker([&](QWidget& picker) {
        // Outer blanks are trimmed, so " 100 " finds two names and " " finds all four. The
        // characters %, _ and ' are matched literally: as a wildcard, "_" would match every name
        // instead of none.
        const std::pair<QString, Row> searches[] = {{" 100 ", {"100%棉", "1000D;牛津"}},
                                                    {"100%", {"100%棉"}},
                                                    {"'", {"O'Neil"}},
                                                    {" ", {"O'Neil", "100%棉", "五金", "1000D;牛津"}},
                                                    {"_", {}}};
        for (const auto& [text, found] : searches) EXPECT_EQ(search(picker, text), found) << text.toStdString();
        // The last search left the list empty, so choosing has to warn and keep the picker open.
        click(picker, "cb_1a");
        EXPECT_TRUE(picker.isVisible());
    });
    EXPECT_THAT(host.warnings, ElementsAre("没有类别"));
}

TEST_F(CategoryPicker, ArrowKeysMoveFromTheirOwnRow) {
    in_picker([](QWidget& picker) {
        const u_dw& list = control<u_dw>(picker, "dw_1");
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(&list.view(), key);
            return list.GetSelectedRow();
        };
        EXPECT_EQ(press(Qt::Key_Up), 0);
        click_row(picker, 3);
        // Clicking row 3 ticks it but does not move the keyboard's row, which is still 0. Down
        // therefore gives 1, 2, 3 and then stays on the last row; moving from the clicked row
        // would give 3 at once.
        for (const int row : {1, 2, 3, 3}) EXPECT_EQ(press(Qt::Key_Down), row);
        press(Qt::Key_Escape);
        EXPECT_FALSE(picker.isVisible());
    });
    // Escape hands nothing over, although row 3 was ticked.
    EXPECT_EQ(host.dw_2->rows().RowCount(), 0);
}

TEST_F(CategoryPicker, FillsOnlyAWindowThatIsOpen) {
    const auto choose_one = [](QWidget& picker) {
        tick_and_choose(picker, {2});
        EXPECT_FALSE(picker.isVisible());
    };
    in_picker(choose_one, "dashpanel");
    EXPECT_EQ(host.dw_2->rows().RowCount(), 0);
    in_picker(choose_one);
    EXPECT_EQ(host.dw_2->rows().GetItemString(0, "lvname"), "五金");
    // With no list to fill, the choice is dropped silently and the picker closes as usual.
    host.dw_2.reset();
    in_picker(choose_one);
    EXPECT_THAT(host.infos, IsEmpty());
}

TEST_F(CategoryPicker, ReconnectsAndKeepsItsRowsWhenItCannotRead) {
    host.sqlca.disconnect();
    in_picker([&](QWidget& picker) {
        // Without a connection, SQLite would have no handle to refuse the statement with.
        ASSERT_TRUE(host.sqlca.database().isOpen()) << "the picker did not connect again as it opened";
        host.fail_statement(2);
        // A search that worked would leave 五金 alone, so four rows prove that the old list was
        // kept. The second failure differs: the file is gone, so the picker cannot even connect.
        EXPECT_EQ(search(picker, "五").size(), 4);
        host.sqlca.disconnect();
        QFile::remove(host.file);
        EXPECT_EQ(search(picker, "五").size(), 4);
    });
    EXPECT_THAT(host.warnings, ElementsAre("数据加载失败！\nnot authorized", "连接服务器失败！"));
}

TEST_F(CategoryPicker, OffersItsTableSettings) {
    in_picker([](QWidget& picker) { right_click(picker, "dw_1", "表格设置"); });
    EXPECT_THAT(host.configured_lists, ElementsAre("dw_1"));
}

} // namespace
} // namespace dashboard
