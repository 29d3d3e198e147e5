/*
 * Drives the main window as a user does, through its menu, tabs, dialogs and keys, over a small
 * company written for each test. A restart is imitated by start(), which builds a new host over
 * the same connection and application folder, so that stored settings are found again. A modal
 * dialog blocks the call that opens it; in_dialog() and in_dialogs() therefore take that call
 * together with the functions that deal with the dialogs in turn. Two tests do without a window's
 * sheets or look at it from outside: one checks the window's placing by numbers alone, another its
 * behaviour while a second connection holds the database.
 */
#include "app/dump.h"
#include "app/sample/company.h"
#include "app/stand_in_host.h"
#include "boards/frame/classic_sheet.h"
#include "platform/canvas.h"
#include "tests/support/files.h"
#include "tests/support/ledger.h"
#include "tests/support/user.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <cerrno>

namespace dashboard {
namespace {

// The order of the members matters: they are destroyed from the last to the first, so the host
// goes before the connection it uses, and the connection before the folder with its file.
class MainWindow : public testing::Test {
protected:
    MainWindow() {
        write_company(file, QDate::currentDate(), {.days = 30, .documents = 600});
        sqlca.connect();
        start("admin");
    }

    /// Starts the host anew, in the same application folder.
    void start(const QString& user, const QString& parent_order = {}) {
        // emplace() destroys the previous host before it makes the new one. References to its
        // pages, actions and tables are invalid from then on, and must be fetched again.
        host.emplace(sqlca, Options{.user = user, .app_dir = folder.path(), .parent = parent_order});
        host->window.show();
    }

    QAction& menu_item(const QString& text) const {
        // The search goes through submenus too and takes the first exact match; a missing text
        // ends the test by an exception instead of a null pointer.
        for (QAction* item : host->window.menuBar()->findChildren<QAction*>())
            if (item->text() == text) return *item;
        throw std::runtime_error("no menu item " + text.toStdString());
    }

    QTabWidget& tabs() const { return *host->window.findChild<QTabWidget*>(); }

    // Opens a sheet by its class name, which must be in the catalog since the result is
    // dereferenced, and answers the page of the current tab.
    QWidget& open(const QString& name) {
        host->window.open(*find_class(name));
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() outside a running event loop. Sent
        // explicitly, the deletions are done before the caller looks at the page or counts
        // objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return *tabs().currentWidget();
    }

    QTemporaryDir folder;
    const QString file = folder.filePath("company.db");
    Transaction sqlca{{.name = file}};
    std::optional<StandInHost> host;
};

// Under the sanitizers this finds any other leak as well.
TEST_F(MainWindow, LeavesNoControlOfAClosedSheetBehind) {
    const auto open_and_close_all = [&] {
        for (const CatalogEntry& entry : catalog()) {
            // Web sheets are left out of the count.
            if (entry.form == CatalogEntry::web) continue;
            // grab() paints the sheet, so that whatever is made at the first painting is counted
            // as well.
            open(entry.name).grab();
            open(entry.name); // in place of itself
            EXPECT_EQ(tabs().count(), 1) << entry.name;
            // What a click on the tab's close button emits.
            emit tabs().tabCloseRequested(0);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Top-level widgets without a parent would be missed among the window's children, and
        // plain objects among the widgets, so both are counted. An object may count twice, which
        // does no harm to a comparison of sums.
        return QApplication::allWidgets().size() + host->window.findChildren<QObject*>().size();
    };
    // The first round may create things that last for the whole run, so its count is the measure
    // for the four rounds that follow.
    const qsizetype objects = open_and_close_all();
    for (int round = 0; round < 4; ++round) EXPECT_EQ(open_and_close_all(), objects);
}

TEST_F(MainWindow, KeepsTableSettingsForEachUser) {
    const auto orders_of = [](const QWidget& page) -> QTableView& {
        return control<ListControl>(page, "dw_order").view();
    };
    QWidget& page = open("w_view_sale");
    in_dialog([&] { page.findChild<ClassicSheet*>()->ue_dwset(); },
              [](QWidget& dialog) {
                  auto& columns = control<QTableWidget>(dialog, "columns");
                  // A row of the dialog stands for a column of the table: row 2 hides column 2,
                  // and the spin box in row 3 sets the width of column 3.
                  columns.item(2, 0)->setCheckState(Qt::Unchecked);
                  static_cast<QSpinBox*>(columns.cellWidget(3, 1))->setValue(333);
                  click(dialog, "cb_ok");
              });
    EXPECT_TRUE(orders_of(page).isColumnHidden(2));

    // The administrator's restart shows that the settings were stored; the other user's shows that
    // they are not shared.
    for (const QString user : {"admin", "王芳"}) {
        start(user);
        const QTableView& orders = orders_of(open("w_view_sale"));
        EXPECT_EQ(orders.isColumnHidden(2), user == "admin");
        EXPECT_EQ(orders.columnWidth(3) == 333, user == "admin");
    }
}

TEST_F(MainWindow, AsksWhichOpenParentOrderTheAssemblyBoardShows) {
    // A finished assembly is not offered.
    sqlca.execute({"insert into make_task (num, flag, finish) values (?, ?, ?)", "ZP-0003", "1", "1"});
    sqlca.execute(
        {"insert into make_task (num, numprt, flag, finish) values (?, ?, ?, ?)", "ZP-0003-1", "ZP-0003", "1", "0"});
    const auto number_in = [](QWidget& dialog) -> QComboBox& { return control<QComboBox>(dialog, "parent_order"); };
    // Makes a function that answers the number dialog with the given text. The text is copied into
    // it, because it runs after this call has returned.
    const auto answer = [&](const QString& typed) {
        return [&, typed](QWidget& dialog) {
            QLineEdit& number = *number_in(dialog).lineEdit();
            QPushButton& ok = *dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            number.clear();
            // An empty number cannot be confirmed; typing must enable the button again, or the
            // click below would do nothing.
            EXPECT_FALSE(ok.isEnabled());
            QTest::keyClicks(&number, typed);
            ok.click();
        };
    };
    // As a user types: into the field that has the focus, and Return.
    const auto type_over = [&](const QString& typed) {
        return [&, typed](QWidget& dialog) {
            // The focus arrives only some time after the dialog is shown, and keys sent before
            // that would have no receiver.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.focusWidget() != nullptr; }, 30'000));
            QTest::keyClicks(dialog.focusWidget(), typed);
            // Equal only if the number offered was selected; otherwise the typed text would have
            // been added to it.
            ASSERT_EQ(number_in(dialog).currentText(), typed);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        };
    };
    const auto shown_parts = [&] {
        QStringList numbers;
        for (const Value& order : list_column(*tabs().currentWidget(), "dw_1", "num")) numbers << order.or_empty();
        return numbers;
    };
    QAction& board = menu_item("装配工单");
    QStringList offered;
    QString preselected;
    // The dialog is read but not confirmed, which counts as cancelling, so no tab may open.
    in_dialog([&] { board.trigger(); },
              [&](QWidget& dialog) {
                  for (int index = 0; index < number_in(dialog).count(); ++index)
                      offered << number_in(dialog).itemText(index);
                  preselected = number_in(dialog).currentText();
              });
    // The higher number comes first, and it is the one preselected.
    EXPECT_EQ(offered, QStringList({"ZP-0002", "ZP-0001"}));
    EXPECT_EQ(preselected, "ZP-0002");
    EXPECT_EQ(tabs().count(), 0) << "cancelled";

    // A number of no work order is said to be one, and asked for again.
    QString warning, asked_again;
    // Three dialogs follow one another: the number, the warning, and the number again. The spaces
    // typed around ZP-9999 must be gone from the warning and from the field.
    in_dialogs([&] { board.trigger(); },
               {answer(" ZP-9999 "), [&](QWidget& box) { warning = static_cast<QMessageBox&>(box).text(); },
                [&](QWidget& dialog) {
                    asked_again = number_in(dialog).currentText();
                    // answer() gives back a function, which is called at once with this dialog.
                    answer(" ZP-0001")(dialog);
                }});
    EXPECT_EQ(warning, "没有母工单 ZP-9999");
    EXPECT_EQ(asked_again, "ZP-9999");
    ASSERT_EQ(tabs().count(), 1);
    EXPECT_EQ(shown_parts().size(), 6);
    // The parts of a parent bear its number and a hyphen in front, which tells whose parts are
    // shown.
    for (const QString& order : shown_parts()) EXPECT_TRUE(order.startsWith("ZP-0001-")) << order.toStdString();

    // Asked again, the menu offers the parent order shown; another one takes its place.
    in_dialog([&] { board.trigger(); }, [&](QWidget& dialog) { preselected = number_in(dialog).currentText(); });
    EXPECT_EQ(preselected, "ZP-0001");
    in_dialog([&] { board.trigger(); }, answer("ZP-0002"));
    // Still a single tab: the board was replaced, not added to.
    ASSERT_EQ(tabs().count(), 1);
    EXPECT_TRUE(shown_parts().value(0).startsWith("ZP-0002-"));

    // Typing replaces the number offered, and the one asked for again.
    warning.clear();
    in_dialogs([&] { board.trigger(); },
               {type_over("ZP-9999"), [&](QWidget& box) { warning = static_cast<QMessageBox&>(box).text(); },
                type_over("ZP-0001")});
    EXPECT_EQ(warning, "没有母工单 ZP-9999");
    ASSERT_EQ(tabs().count(), 1);
    EXPECT_TRUE(shown_parts().value(0).startsWith("ZP-0001-"));

    // Without one on the command line, the first sheet asks as the menu does.
    bool asked_first = false;
    // Only whether a dialog appears is noted here; the number is left unanswered.
    in_dialog([&] { host->window.open_first(*find_class("w_view_make_task_main")); },
              [&](QWidget&) { asked_first = true; });
    EXPECT_TRUE(asked_first);

    // Given on the command line, the parent order opens the first sheet without a question, and the menu offers it.
    start("admin", "ZP-0001");
    bool asked = false;
    // If a dialog does open, its own event loop runs this timer, which closes it, and the test
    // fails instead of hanging. If none opens, the timer runs in processEvents() below, finds no
    // dialog and leaves the flag false.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) asked = dialog->close();
    });
    host->window.open_first(*find_class("w_view_make_task_main"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    ASSERT_EQ(tabs().count(), 1);
    EXPECT_TRUE(shown_parts().value(0).startsWith("ZP-0001-"));
    // With the tab closed, the number preselected next cannot come from a board on display.
    emit tabs().tabCloseRequested(0);
    // The action is looked up again, since the one held above belonged to the host that start()
    // replaced.
    in_dialog([&] { menu_item("装配工单").trigger(); },
              [&](QWidget& dialog) { preselected = number_in(dialog).currentText(); });
    EXPECT_EQ(preselected, "ZP-0001");
}

// The newest fifty parent orders are offered; older ones can be typed.
TEST_F(MainWindow, OffersTheNewestParentOrders) {
    // The numbers run from P-001 to P-060, padded to three digits so that they sort as texts in
    // the order of their values. Each gets one part.
    for (int number = 1; number <= 60; ++number) {
        const QString parent = QString("P-%1").arg(number, 3, 10, QChar('0'));
        sqlca.execute({"insert into make_task (num, flag, finish) values (?, '1', '0')", parent});
        sqlca.execute(
            {"insert into make_task (num, numprt, flag, finish) values (?, ?, '1', '0')", parent + "-1", parent});
    }
    QStringList offered;
    in_dialog([&] { menu_item("装配工单").trigger(); },
              [&](QWidget& dialog) {
                  const auto& number = control<QComboBox>(dialog, "parent_order");
                  for (int index = 0; index < number.count(); ++index) offered << number.itemText(index);
              });
    // The two ZP orders take two of the fifty places and leave 48, which reach from P-060 down to
    // P-013. Both ZP orders lead although the others were inserted later.
    EXPECT_EQ(offered.size(), 50);
    EXPECT_EQ(offered.mid(0, 3), QStringList({"ZP-0002", "ZP-0001", "P-060"}));
    EXPECT_EQ(offered.back(), "P-013");
}

// A number that cannot be looked up is taken as typed: the board then says that its load failed.
TEST_F(MainWindow, TakesATypedParentOrderWhereTheWorkOrdersCannotBeRead) {
    // With the table renamed, each query for work orders fails, both that of the dialog and that
    // of the board.
    sqlca.execute({"alter table make_task rename to gone"});
    QStringList said;
    // The first line alone is kept.
    const auto read = [&](QWidget& box) { said << static_cast<QMessageBox&>(box).text().section('\n', 0, 0); };
    QTimer refused; // a refused number would be asked for again and again
    QObject::connect(&refused, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Two messages and yet another number dialog mean that the number was refused. Rejecting
        // that dialog ends the loop of questions, and the expectations below then fail with the
        // messages collected.
        if (dialog && said.size() == 2 && dialog->findChild<QComboBox*>("parent_order")) dialog->reject();
    });
    refused.start(10);
    in_dialogs([&] { menu_item("装配工单").trigger(); },
               {read,
                [](QWidget& dialog) {
                    QComboBox& number = control<QComboBox>(dialog, "parent_order");
                    number.setEditText("ZP-0001");
                    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                },
                read});
    // The first message comes from the dialog's list, the second from the board that opened all
    // the same.
    EXPECT_EQ(said, QStringList({"母工单读取失败！", "数据加载失败！"}));
    EXPECT_EQ(tabs().count(), 1);
}

TEST(WindowPlace, FitsTheScreenWithTheFrameWhenRestored) {
    // The margins are left, top, right and bottom. With them a window of 1740 by 900 needs 1742 by
    // 925, so a screen of exactly that size holds it, while one a single pixel lower has it
    // maximized.
    constexpr QMargins frame(1, 20, 1, 5); // a window manager's
    const struct {
        QSize available;
        bool maximized;
    } cases[] = {
        {{1280, 720}, true}, {{1366, 768}, true}, {{1742, 924}, true}, {{1742, 925}, false}, {{2560, 1440}, false}};
    for (const auto& c : cases) {
        const WindowPlace place = place_on_screen({1740, 900}, c.available, frame);
        EXPECT_EQ(place.maximized, c.maximized) << c.available;
        // A maximized window keeps a restored size that leaves room for the frame: on 1280 by 720
        // that is 1278 by 695.
        EXPECT_EQ(place.size, c.maximized ? c.available.shrunkBy(frame) : QSize(1740, 900)) << c.available;
    }
}

/// The smallest rectangle that holds all that the canvas paints over its background.
QRect painted_part(Canvas& canvas) {
    const QImage image = canvas.grab().toImage();
    // Starts as a null rectangle, which a union ignores, and stays null if the canvas paints
    // nothing.
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != to_qcolor(CanvasTemplate::background).rgb()) painted |= QRect(x, y, 1, 1);
    }
    return painted;
}

// A sheet keeps what its canvas paints in a smaller window, and its tab scrolls to the sheet's edges. A screen smaller
// than the window would be has the window maximized, and restored it fits the screen, so that the window manager's
// frame never pushes the tab's scroll bar past the screen's edge.
TEST_F(MainWindow, ScrollsToTheEdgesOfASheetLargerThanTheWindow) {
    const QScreen& screen = *host->window.screen();
    // The checks below make sense only on a screen narrower than the window would like to be.
    ASSERT_LT(screen.availableSize().width(), 1740);
    EXPECT_TRUE(host->window.isMaximized());
    EXPECT_TRUE(screen.availableGeometry().contains(host->window.normalGeometry())) << host->window.normalGeometry();
    // normalGeometry() leaves out the window manager's frame, so being within the screen is not
    // enough: the height left over must take the title bar.
    EXPECT_GE(screen.availableSize().height() - host->window.normalGeometry().height(),
              host->window.style()->pixelMetric(QStyle::PM_TitleBarHeight))
        << "room for the title bar";

    // Restored first, so that the sizes set from here on are those of an ordinary window.
    host->window.showNormal();
    host->window.resize(1366, 768);
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form != CatalogEntry::classic) continue;
        // The cast is unchecked and rests on the filter above, by which only classic sheets get
        // here.
        const auto& page = static_cast<QScrollArea&>(open(entry.name));
        const QWidget& sheet = *page.widget();
        const QRect drawn = sheet.childrenRect();
        EXPECT_GE(sheet.width(), sheet.minimumSizeHint().width()) << entry.name;
        // The scroll bar's maximum and the width of the viewport add up to the farthest point that
        // can be reached. QRect's right() is the last pixel within, so the edge lies one further;
        // the same holds for the bottom.
        EXPECT_GE(page.horizontalScrollBar()->maximum() + page.viewport()->width(), drawn.right() + 1) << entry.name;
        EXPECT_GE(page.verticalScrollBar()->maximum() + page.viewport()->height(), drawn.bottom() + 1) << entry.name;

        // What a canvas paints in a larger window is all there in this one.
        const QList<Canvas*> canvases = sheet.findChildren<Canvas*>();
        std::vector<QRect> kept;
        // Copied now, since the canvases may change their size along with the window.
        for (const Canvas* canvas : canvases) kept.push_back(canvas->rect());
        host->window.resize(2560, 1440);
        QCoreApplication::processEvents();
        for (qsizetype index = 0; index < canvases.size(); ++index) {
            const QRect painted = painted_part(*canvases[index]);
            // contains() is false for a null rectangle, so a canvas that paints nothing fails here
            // too.
            EXPECT_TRUE(kept[index].contains(painted)) << entry.name << ": " << painted << " in " << kept[index];
        }
        // Back to the small size, in which the next sheet is measured.
        host->window.resize(1366, 768);
    }
}

// Its list is the whole of a task board: it follows the window both ways, and has the only scroll bars, so that its
// header is never scrolled away.
TEST_F(MainWindow, FitsATaskBoardToTheWindow) {
    start("admin", "ZP-0001");
    host->window.showNormal();
    for (const char* board : {"w_view_make_task", "w_view_make_task_main"}) {
        const auto& page = static_cast<QScrollArea&>(open(board));
        const auto& list = control<ListControl>(*page.widget(), "dw_1");
        // A list without rows would show no scroll bar at any size, and so prove little.
        ASSERT_GT(list.rows().RowCount(), 0) << board;
        // The space left around the list at first, which has to stay the same at each size. A
        // sheet 1000 wide with a list from 10 to 989 leaves 1000 - 989 - 1 = 10 on the right.
        const QMargins around(list.x(), list.y(), page.widget()->width() - list.geometry().right() - 1,
                              page.widget()->height() - list.geometry().bottom() - 1);
        // 1280 by 720 comes a second time after the largest size, to catch a list that grows but
        // does not shrink again.
        for (const QSize window : {QSize(1280, 720), QSize(2560, 1440), QSize(1280, 720), QSize(640, 400)}) {
            host->window.resize(window);
            QCoreApplication::processEvents();
            EXPECT_FALSE(page.horizontalScrollBar()->isVisible()) << board << ' ' << window;
            EXPECT_FALSE(page.verticalScrollBar()->isVisible()) << board << ' ' << window;
            EXPECT_EQ(list.geometry(), page.viewport()->rect().marginsRemoved(around)) << board << ' ' << window;
            const QWidget& header = *list.view().horizontalHeader();
            // The point is the header's upper left corner, seen from the viewport.
            EXPECT_TRUE(page.viewport()->rect().contains(header.mapTo(page.viewport(), QPoint()))) << board;
        }
    }
}

// Only the rings and gauges draw a percent, and only theirs is written out.
TEST_F(MainWindow, DumpsAPercentOnlyWhereItIsDrawn) {
    const QWidget& sheet = *static_cast<QScrollArea&>(open("w_view_sale")).widget();
    const QJsonObject charts = QJsonDocument::fromJson(dump_of(sheet, 0, 0).toUtf8())["charts"].toObject();
    // Counted first, because the loop below would pass without a check if the dump had no charts.
    EXPECT_EQ(charts.size(), 5);
    for (const QString& name : charts.keys())
        EXPECT_EQ(charts[name].toObject().contains("percent"), name == "uo_profit" || name == "uo_pay")
            << name.toStdString();
}

TEST_F(MainWindow, QuitsWithCtrlQFromASheet) {
    QWidget& page = open("w_view_sale");
    QTableView& orders = control<ListControl>(page, "dw_order").view();
    host->window.activateWindow();
    // Qt gives shortcuts to the active window, so the key must wait until the window system has
    // made this one active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->window));
    // The table has the focus and sees the key first, so this also shows that it does not swallow
    // it.
    orders.setFocus();
    QTest::keyClick(&orders, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(host->window.isVisible());
}

// The keep-alive runs on the user-interface thread, where a wait freezes the window.
TEST_F(MainWindow, KeepsItsConnectionWithoutWaitingWhileAnotherProgramHoldsTheFile) {
    open("w_view_sale");
    // A temporary table exists only within the connection that made it, and so tells later whether
    // that connection is still the same.
    ASSERT_TRUE(QSqlQuery(sqlca.database()).exec("create temp table of_this_connection (x)"));
    Transaction other_program({.name = file});
    other_program.connect();
    // An exclusive transaction keeps other connections from writing and, in the usual journal
    // mode, from reading too.
    other_program.execute("begin exclusive");

    QElapsedTimer clock;
    clock.start();
    host->window.keep_alive();
    EXPECT_LT(clock.elapsed(), lock_wait_ms) << "waited for the lock";
    // The lock is given up first, so that the last check depends on the connection alone.
    other_program.rollback();
    EXPECT_NO_THROW(sqlca.select("select x from of_this_connection")) << "connected again";
}

TEST_F(MainWindow, KeepsTheChosenThemeForTheNextStart) {
    menu_item("橄榄绿").trigger();
    start("admin");
    // The chosen entry is theme 3, which differs from the 1 used when nothing valid is stored; a
    // lost setting would therefore show.
    EXPECT_EQ(host->gi_theme, 3);
    EXPECT_TRUE(menu_item("橄榄绿").isChecked());

    // Two numbers that are no theme, a word and an empty text: each must lead back to theme 1,
    // with its menu item checked.
    for (const char* stored : {"0", "5", "green", ""}) {
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, before the new host reads it.
        QSettings(folder.filePath("settings.ini"), QSettings::IniFormat).setValue("theme", stored);
        start("admin");
        EXPECT_EQ(host->gi_theme, 1) << stored;
        EXPECT_TRUE(menu_item("蓝色").isChecked()) << stored;
    }
}

// Where the disk is full, the theme and the table settings stored before stay whole, and the warning says why.
TEST_F(MainWindow, KeepsTheEarlierSettingsWhereTheDiskIsFull) {
    QWidget& page = open("w_view_sale");
    const auto edit_columns = [&](int width, const std::function<void(QWidget&)>& on_warning) {
        in_dialog(
            [&] { page.findChild<ClassicSheet*>()->ue_dwset(); },
            [&](QWidget& dialog) {
                static_cast<QSpinBox*>(control<QTableWidget>(dialog, "columns").cellWidget(3, 1))->setValue(width);
                // The click on OK itself opens the warning, while the settings dialog is still
                // open. It therefore needs an in_dialog() of its own within the outer one.
                in_dialog([&] { click(dialog, "cb_ok"); }, on_warning);
            });
    };
    std::vector<std::string> warnings;
    const auto warned = [&](QWidget& box) { warnings.push_back(static_cast<QMessageBox&>(box).text().toStdString()); };
    // Theme and table settings are both stored once while there is room, so that there are two
    // files to lose.
    menu_item("橄榄绿").trigger();
    in_dialog([&] { page.findChild<ClassicSheet*>()->ue_dwset(); }, [](QWidget& dialog) { click(dialog, "cb_ok"); });
    const auto stored = [&] {
        return QList<QByteArray>{content_of(folder.filePath("settings.ini")),
                                 content_of(folder.filePath("table-settings.ini"))};
    };
    const QList<QByteArray> earlier = stored();
    // If either file were missing or empty, finding it unchanged afterwards would say nothing.
    ASSERT_FALSE(earlier.contains(QByteArray()));

    {
        // The limit holds within this block, and each of the two attempts to store must give one
        // warning. It is lifted before the files are read again.
        const FullDisk disk(10);
        in_dialog([&] { menu_item("蓝色").trigger(); }, warned);
        edit_columns(444, warned);
    }
    // Whole contents are compared, so a file cut short or emptied by the failed writing would be
    // noticed.
    EXPECT_EQ(stored(), earlier);
    const std::string too_large = "：文件过大";
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr(too_large), testing::HasSubstr(too_large)));
}

} // namespace
} // namespace dashboard
