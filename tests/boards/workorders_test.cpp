/*
 * Tests the two task boards and the workstage panel, mostly by looking at pictures: the files
 * written to the chart folder and the pixels painted in the list. Each test adds orders and
 * stages, opens a board, then changes the data and refreshes to see which rows and pictures are
 * replaced. A stage shows a ring while it is in progress and the tick from ok.jpg once it is done.
 * Other tests break the disk or a table and check that what is left is whole, current and
 * explained by a warning.
 */
#include "boards/workorders/uo_workstage.h"
#include "boards/workorders/w_view_make_task.h"
#include "boards/workorders/w_view_make_task_main.h"
#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/test_host.h"
#include "tests/support/user.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QTableView>

#include <gmock/gmock.h>

#include <cerrno>

namespace dashboard {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// What a picture shows, reduced to what the tests need to tell apart.
enum class Shown { nothing, ring, tick };

/// The tick of these tests is plain red; a ring has the blue of palette 8.
Shown look_at(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor color = picture.pixelColor(x, y);
            if (color.red() > 230 && color.blue() < 30 && color.green() < 30) return Shown::tick;
            if (color.red() < 80 && color.green() > 150 && color.blue() > 200) return Shown::ring;
        }
    }
    return Shown::nothing;
}

class TaskBoards : public testing::Test {
protected:
    // Opens no board, since every test first adds its own orders. gs_path must end in a separator,
    // as file names are appended to it directly.
    TaskBoards() {
        QDir(host.gs_path).mkdir("chart");
        QImage tick(8, 8, QImage::Format_RGB32);
        tick.fill(Qt::red);
        tick.save(host.gs_path + "chart/ok.jpg");
    }

    void add_order(const QString& num, const QString& parent = {}) {
        host.sqlca.execute(
            {"insert into make_task (num, numprt, flag, finish, p_nameprt) values (?, ?, '1', '0', '整机')", num,
             parent});
    }
    // Fills the seven columns by position, so the order of the arguments after the stage name must
    // follow the table. A Value left out is stored as empty, which is not the same as 0.
    void add_stage(const QString& num, int sort, Value planned, Value processed, Value scrapped = {},
                   Value closed = {}) {
        host.sqlca.execute({"insert into make_task_workstage values (?, ?, ?, ?, ?, ?, ?)", num, sort,
                            QString("工序%1").arg(sort), planned, processed, scrapped, closed});
    }

    // Looks at the picture on disk, whereas cell looks at what the list has painted; the two can
    // differ when a picture is out of date.
    Shown file(const QString& name) const { return look_at(QImage(host.gs_path + "chart/" + name)); }
    // Scrolls first, since the viewport can be grabbed only where the cell is visible. The margins
    // of the cell, 20 pixels at either side and 25 at the bottom, are left out.
    static QImage picture_of(TaskBoard& board, int row, int column) {
        QTableView& view = board.dw_1->view();
        const QModelIndex index = view.model()->index(row, column);
        view.scrollTo(index);
        return view.viewport()->grab(view.visualRect(index).adjusted(20, 0, -20, -25)).toImage();
    }
    // Stage 1 is in column 8 and stage 10 in column 17.
    static Shown cell(TaskBoard& board, int row, int stage) { return look_at(picture_of(board, row, 7 + stage)); }

    TestHost host;
};

TEST_F(TaskBoards, WritesARingOrATickForTheFirstTenStages) {
    add_order("A7");
    // Stages are added from the last to the fifth and then from the first, so the numbering must
    // come from the sort column and not from the order of insertion.
    for (int sort = 12; sort >= 5; --sort) add_stage("A7", sort, 10, 5);
    // 995 of 1000 is 99.5 percent and already counts as done, while 994 of the next stage, 99.4
    // percent, does not. In stage 3, 60 processed, 25 scrapped and 15 closed add up to the planned
    // 100. Stage 4 has no planned quantity and gets a tick as well.
    add_stage("A7", 1, 1000, 995);
    add_stage("A7", 2, 1000, 994);
    add_stage("A7", 3, 100, 60, 25, 15);
    add_stage("A7", 4, {}, 3);
    const auto board = host.open<w_view_make_task>();

    // File names are the order number followed directly by the stage: stage 10 of A7 is A710.jpg,
    // and stage 11 gets no file.
    const std::pair<QString, Shown> files[] = {{"A71.jpg", Shown::tick},  {"A72.jpg", Shown::ring},
                                               {"A73.jpg", Shown::tick},  {"A74.jpg", Shown::tick},
                                               {"A710.jpg", Shown::ring}, {"A711.jpg", Shown::nothing}};
    for (const auto& [name, shown] : files) EXPECT_EQ(file(name), shown) << qPrintable(name);
    const QImage ring(host.gs_path + "chart/A72.jpg");
    EXPECT_EQ(ring.size(), QSize(75, 67));
    EXPECT_GT(ring.pixelColor(0, 0).lightness(), 245) << "the very first pictures are on white";
    EXPECT_EQ(list_column(*board, "dw_1", "c10"), Row{"10"});
    EXPECT_EQ(list_column(*board, "dw_1", "w10"), Row{"工序10"});
    EXPECT_EQ(cell(*board, 0, 10), Shown::ring);
}

TEST_F(TaskBoards, ShowsOnlyCurrentPicturesOfItsOwnOrder) {
    add_order("M1-1");
    add_order("M1-11"); // its bare number is the name of the other's first picture
    add_stage("M1-1", 1, 10, 5);
    const auto board = host.open<w_view_make_task>();
    EXPECT_EQ(cell(*board, 0, 1), Shown::ring);
    // Stage 1 of M1-1 is saved as M1-11.jpg. Order M1-11 has no stages, so it must not pick up
    // that file through its own number.
    EXPECT_EQ(cell(*board, 1, 1), Shown::nothing);

    host.run("update make_task_workstage set p_yjgqty = 10");
    EXPECT_THAT(right_click(*board, "dw_1", "刷新数据"), ElementsAre("刷新数据", "参数设置"));
    // Painting the chart control after the refresh must not put a ring back over the tick that was
    // just written.
    control<uo_chart_2>(*board, "uo_1").grab();
    EXPECT_EQ(file("M1-11.jpg"), Shown::tick);
    EXPECT_EQ(cell(*board, 0, 1), Shown::tick);

    QFile::remove(host.gs_path + "chart/ok.jpg");
    board->ue_refsh();
    // Without ok.jpg there is no new tick to show, and the cell goes empty instead of showing the
    // earlier picture.
    EXPECT_EQ(cell(*board, 0, 1), Shown::nothing);
}

// A full disk leaves the picture that a stage had, and the board says why it has no new one.
TEST_F(TaskBoards, KeepAStagePictureWholeWhereTheDiskIsFull) {
    add_order("F1");
    add_stage("F1", 1, 10, 5);
    const auto board = host.open<w_view_make_task>();
    const QString picture = host.gs_path + "chart/F11.jpg";
    const QByteArray earlier = content_of(picture);
    ASSERT_FALSE(earlier.isEmpty());

    host.run("update make_task_workstage set p_yjgqty = 7");
    {
        // Half the size of the earlier picture, so that the write runs out of room partway. The
        // inner block ends the limit before the files are checked.
        const FullDisk disk(earlier.size() / 2);
        board->ue_refsh();
    }
    EXPECT_EQ(content_of(picture), earlier);
    // The pattern would also match a partly written file beside the picture, so none may be left
    // behind.
    EXPECT_EQ(QDir(host.gs_path + "chart").entryList({"F11.jpg*"}, QDir::Files), QStringList{"F11.jpg"});
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_THAT(host.warnings[0].toStdString(), AllOf(HasSubstr("工序图片保存失败"), HasSubstr("：文件过大")));
}

TEST_F(TaskBoards, HighlightsAnOrderButNotItsStrip) {
    add_order("A");
    add_stage("A", 1, 10, 5);
    const auto board = host.open<w_view_make_task>();
    // Column 2 belongs to the order itself and column 8 to its first stage; both are taken before
    // the selection to compare with.
    const QImage order = picture_of(*board, 0, 2), stage = picture_of(*board, 0, 8);

    board->dw_1->view().selectRow(0);
    EXPECT_NE(picture_of(*board, 0, 2), order);
    EXPECT_EQ(picture_of(*board, 0, 8), stage);
}

TEST_F(TaskBoards, KeepsHostileNumbersInsideItsFolder) {
    const QStringList numbers{"../x", "WO/24", "WO%2F24", "..\\y", "工单:1"};
    for (const QString& number : numbers) {
        add_order(number);
        add_stage(number, 1, 10, 5);
    }
    const auto board = host.open<w_view_make_task>();

    QStringList written;
    // Starts one level above the chart folder, where an unescaped ../x would land. Hidden files
    // are included because ..%2Fx1.jpg begins with a dot.
    for (QDirIterator files(host.gs_path, {"*.jpg"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();)
        written << files.next().mid(host.gs_path.size());
    EXPECT_THAT(written, UnorderedElementsAre("chart/ok.jpg", "chart/..%2Fx1.jpg", "chart/WO%2F241.jpg",
                                              "chart/WO%252F241.jpg", "chart/..%5Cy1.jpg", "chart/工单%3A11.jpg"));
    for (int row = 0; row < numbers.size(); ++row) EXPECT_EQ(cell(*board, row, 1), Shown::ring);
}

TEST_F(TaskBoards, AssemblyBoardListsWhatItsOpenerRetrieves) {
    add_order("K1", "P");
    add_order("K2", "Q");
    // Neither flag 0 nor finish 1 keeps K1 off the assembly board; the parent order alone decides.
    host.run("update make_task set flag = '0', finish = '1'");
    const auto board = host.open<w_view_make_task_main>();
    EXPECT_EQ(list_column(*board, "dw_1", "num"), Row());

    board->set_parent_order("P");
    EXPECT_EQ(control<Canvas>(*board, "parent_block").texts()[3].text, "整机");

    // K3 arrives after set_parent_order has retrieved the list. A refresh reads the stages again
    // but not the rows, so K1 gains its stage and K3 stays out.
    add_order("K3", "P");
    add_stage("K1", 1, 10, 5);
    EXPECT_THAT(right_click(*board, "dw_1", "刷新数据"), ElementsAre("刷新数据"));
    EXPECT_EQ(list_column(*board, "dw_1", "num"), Row{"K1"});
    EXPECT_EQ(list_column(*board, "dw_1", "w1"), Row{"工序1"});
}

TEST_F(TaskBoards, SettingsRedrawTheStagesButKeepTheRows) {
    add_order("A");
    const auto board = host.open<w_view_make_task>();
    add_order("B");
    add_stage("A", 1, 10, 5);
    in_dialog([&] { board->ue_config(); }, [](QWidget& dialog) { click(dialog, "cb_4"); });
    // One value means one row: B was added after the board opened, and saving the settings does
    // not read the list again.
    EXPECT_EQ(list_column(*board, "dw_1", "c1"), Row{"1"});
}

// The work-order board reads its list again; the assembly board, whose retrieval worked, keeps its rows for the next
// refresh.
TEST_F(TaskBoards, AfterAFailedRefreshShowAnOldRowOnlyOnTheAssemblyBoard) {
    add_order("K1", "P");
    add_stage("K1", 1, 10, 5);
    const auto work_orders = host.open<w_view_make_task>();
    const auto assembly = host.open<w_view_make_task_main>();
    assembly->set_parent_order("P");
    const auto is_said = [](const TaskBoard& board) { return control<QLabel>(board, "no_data").isVisible(); };

    // With the table renamed, the orders can be read but their stages cannot, so both refreshes
    // fail and each gives one warning.
    host.run("alter table make_task_workstage rename to gone");
    for (TaskBoard* board : {static_cast<TaskBoard*>(work_orders.get()), static_cast<TaskBoard*>(assembly.get())}) {
        SCOPED_TRACE(board->tag.toStdString());
        board->ue_refsh();
        EXPECT_EQ(list_column(*board, "dw_1", "num"), Row());
        EXPECT_TRUE(is_said(*board));
        // Over the list below its header, as large as the list is.
        for (const QSize size : {board->size(), board->size() - QSize(150, 100)}) {
            // Resized to its present size and then smaller, because the note has to follow the
            // list's viewport.
            board->resize(size);
            EXPECT_EQ(control<QLabel>(*board, "no_data").geometry(), board->dw_1->view().viewport()->geometry());
        }
    }
    EXPECT_EQ(host.warnings.size(), 2);
    host.run("alter table gone rename to make_task_workstage");

    // Saving the settings just redraws. The work-order board has no rows to redraw until its next
    // refresh, while the assembly board still holds its own.
    in_dialog([&] { work_orders->ue_config(); }, [](QWidget& dialog) { click(dialog, "cb_4"); });
    EXPECT_EQ(list_column(*work_orders, "dw_1", "num"), Row()) << "the order may have been finished since";
    EXPECT_TRUE(is_said(*work_orders));
    in_dialog([&] { assembly->ue_config(); }, [](QWidget& dialog) { click(dialog, "cb_4"); });
    EXPECT_EQ(list_column(*assembly, "dw_1", "w1"), Row{"工序1"});
    EXPECT_FALSE(is_said(*assembly));

    work_orders->ue_refsh();
    EXPECT_EQ(list_column(*work_orders, "dw_1", "w1"), Row{"工序1"});
    EXPECT_FALSE(is_said(*work_orders));
}

TEST_F(TaskBoards, PanelSavesItsFirstRing) {
    uo_workstage panel(host);
    // Grabbing the widget makes it paint, and the picture is saved from that painting.
    panel.grab();
    EXPECT_EQ(QImage(host.gs_path + "chart/bar1.jpg").size(), control<uo_chart_2>(panel, "uo_1").size());
}

// As a board says why it has no new stage picture: once as the panel opens, and after a painting until one is saved.
TEST_F(TaskBoards, PanelSaysWhyItCannotSaveItsFirstRing) {
    const QString picture = host.gs_path + "chart/bar1.jpg";
    const auto failed = HasSubstr(QString("工序面板图片保存失败！\n无法写入 %1：文件过大").arg(picture).toStdString());
    // Held in an optional so that the limit can be lifted and set again while the same panel stays
    // open.
    std::optional<FullDisk> full(std::in_place, 100);
    uo_workstage panel(host);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_THAT(host.warnings[0].toStdString(), failed);
    panel.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.warnings.size(), 1) << "said once";
    EXPECT_FALSE(QFile::exists(picture));

    full.reset();
    panel.grab();
    EXPECT_EQ(QImage(picture).size(), control<uo_chart_2>(panel, "uo_1").size());
    full.emplace(100);
    auto& ring = control<uo_chart_2>(panel, "uo_1");
    // New data after a successful save gives the panel another ring to write, and so another
    // failure to report.
    ring.uf_setdata(std::vector{0.4}, QStringList{"一"});
    panel.grab();
    EXPECT_EQ(host.warnings.size(), 1) << "not within the painting";
    // The warning waits for the event loop, since a message box opened while painting would start
    // another painting. The count is therefore checked before and after.
    QCoreApplication::processEvents();
    ASSERT_EQ(host.warnings.size(), 2);
    EXPECT_THAT(host.warnings[1].toStdString(), failed);
}

} // namespace
} // namespace dashboard
