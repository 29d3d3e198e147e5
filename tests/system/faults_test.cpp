#include "app/capture.h"
#include "boards/frame/classic_sheet.h"
#include "tests/support/user.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"

#include <QFile>
#include <QLabel>
#include <QScopedValueRollback>

namespace dashboard {
namespace {

using namespace testing;

/// The columns of `dashpanel` that the sheets and their dialogs read, besides `defaultpage`.
const QStringList sales_columns{"saledate", "buypercent", "makeplan", "planwf"};
const QStringList executive_columns{"bossdate", "saletarget", "profittarget", "buytarget"};
const QStringList warehouse_columns{"storedate", "storesort"};
const QStringList production_columns{"makedate"};

/// The production pages cover every day since 2000, whatever the period; the task boards have none.
QStringList read_by_sheet(const QString& name) {
    const std::map<QString, QStringList> read = {
        {"w_view_sale", sales_columns},      {"w_view_sale_echarts", sales_columns},
        {"w_view_boss", executive_columns},  {"w_view_boss_echarts", executive_columns},
        {"w_view_store", warehouse_columns}, {"w_view_store_echarts", warehouse_columns},
        {"w_view_make", production_columns}};
    return read.contains(name) ? read.at(name) : QStringList();
}

/// A warning that a load failed, whatever the reason.
const auto load_failure =
    ResultOf([](const QString& text) { return text.toStdString(); }, StartsWith("数据加载失败！"));

QStringList read_by_dialog(const QString& sheet) {
    return sheet.startsWith("w_view_make") ? production_columns : read_by_sheet(sheet);
}

class Faults : public TestWithParam<CatalogEntry> {
protected:
    std::unique_ptr<QWidget> open() { return load_sheet(host, GetParam(), parent_order).widget; }

    /// What a user who has never saved a setting is shown.
    Figures without_settings() {
        const QScopedValueRollback user(host.gs_cuserid, QString("新同事"));
        return figures_of(*open());
    }

    /// Leaves `userid` and these of the settings columns.
    void keep_only(const QStringList& columns) {
        for (const char* column : {"saledate", "buypercent", "makeplan", "planwf", "bossdate", "saletarget",
                                   "profittarget", "buytarget", "storedate", "storesort", "makedate", "defaultpage"})
            if (!columns.contains(column)) host.run(QString("alter table dashpanel drop column ") + column);
    }

    static void refresh(QWidget& sheet) { dynamic_cast<DashboardSheet&>(sheet).ue_refsh(); }

    /// Runs `action` with its first statement failing, then its second, and so on; last, with none failing. After each
    /// failure `check` holds, given the number of the statement and what the user was warned of.
    void sweep(const std::function<void()>& action, const std::function<void(int, const QStringList&)>& check) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE("statement " + std::to_string(nth) + " fails");
            const int sent_before = host.sqlca.statement_count();
            host.fail_statement(nth);
            action();
            if (host.sqlca.statement_count() - sent_before < nth) break;

            EXPECT_FALSE(host.waiting);
            EXPECT_FALSE(host.sqlca.in_transaction()) << "the failed load ended its reading";
            check(nth, std::exchange(host.warnings, {}));
        }
        host.fail_statement(0);
        EXPECT_THAT(host.warnings, IsEmpty());
    }

    CompanyHost host;
};

using SheetFaults = Faults;

/// The colour that a chart has before its sheet gives it one.
bool shows_unstyled_chart(QWidget& sheet) {
    const QImage picture = sheet.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::find(line, line + picture.width(), qRgb(0, 43, 85)) != line + picture.width()) return true;
    }
    return false;
}

TEST_P(SheetFaults, WhileOpeningShowNoFigureOrThoseOfAUserWithoutSettings) {
    const Figures right = figures_of(*open());
    const Figures defaults = without_settings();
    int blank = 0;
    std::unique_ptr<QWidget> sheet;
    sweep([&] { sheet = open(); },
          [&](int, const QStringList& warnings) {
              EXPECT_THAT(warnings, SizeIs(1));
              // Settings that cannot be read count as none; any other failure leaves nothing to read.
              const Figures shown = figures_of(*sheet);
              if (!differences(shown, defaults).isEmpty()) {
                  EXPECT_THAT(shown_figures(shown), IsEmpty());
                  ++blank;
              }

              refresh(*sheet);
              EXPECT_THAT(differences(figures_of(*sheet), right), IsEmpty()) << "after the next refresh";
          });
    EXPECT_GT(blank, 0);
}

TEST_P(SheetFaults, WhileRefreshingShowNoFigureUntilARefreshSucceeds) {
    const auto sheet = open();
    const Figures shown = figures_of(*sheet);
    sweep([&] { refresh(*sheet); },
          [&](int, const QStringList& warnings) {
              EXPECT_THAT(warnings, SizeIs(1));
              EXPECT_THAT(shown_figures(figures_of(*sheet)), IsEmpty());
          });
    EXPECT_THAT(differences(figures_of(*sheet), shown), IsEmpty()) << "after the refresh that succeeded";
}

TEST_P(SheetFaults, WithoutATableThatTheyReadShowNoFigureUntilItIsBack) {
    const auto sheet = open();
    const Figures right = figures_of(*sheet);
    QStringList read;
    for (const QString& table : host.sqlca.database().tables()) {
        if (table == "dashpanel") continue; // without it a sheet shows the defaults
        SCOPED_TRACE(table.toStdString());
        host.run("alter table " + table + " rename to gone");
        const auto opened = open();
        const QStringList opening = std::exchange(host.warnings, {});
        refresh(*sheet);
        const QStringList refreshing = std::exchange(host.warnings, {});

        for (const auto& [loaded, warnings] : {std::pair(opened.get(), opening), std::pair(sheet.get(), refreshing)}) {
            if (warnings.isEmpty()) {
                EXPECT_THAT(differences(figures_of(*loaded), right), IsEmpty()) << "a table that it does not read";
                continue;
            }
            read << table;
            EXPECT_THAT(warnings, ElementsAre(load_failure));
            EXPECT_THAT(shown_figures(figures_of(*loaded)), IsEmpty());
            if (qobject_cast<ClassicSheet*>(loaded)) {
                EXPECT_FALSE(shows_unstyled_chart(*loaded));
            }
        }
        host.run("alter table gone rename to " + table);
        refresh(*sheet);
        EXPECT_THAT(differences(figures_of(*sheet), right), IsEmpty()) << "once it is back";
    }
    EXPECT_THAT(read, Not(IsEmpty()));
    EXPECT_THAT(host.warnings, IsEmpty());
}

TEST_P(SheetFaults, WithoutTheSettingsTableShowWhatAUserWithoutSettingsSees) {
    const Figures right = figures_of(*open());
    const Figures defaults = without_settings();
    host.run("alter table dashpanel rename to dashpanel_away");
    const auto sheet = open();
    EXPECT_THAT(differences(figures_of(*sheet), defaults), IsEmpty());
    if (read_by_sheet(GetParam().name).isEmpty()) {
        EXPECT_THAT(host.warnings, IsEmpty());
        return;
    }
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), AllOf(StartsWith("数据加载失败！\n"), HasSubstr("dashpanel")));

    host.run("alter table dashpanel_away rename to dashpanel");
    refresh(*sheet);
    EXPECT_THAT(differences(figures_of(*sheet), right), IsEmpty()) << "the next refresh reads them again";
    EXPECT_THAT(host.warnings, SizeIs(1));
}

TEST_P(SheetFaults, OnAFileWithoutTablesNameEveryFailureInOneWarning) {
    for (const QString& table : host.sqlca.database().tables()) host.run("drop table " + table);
    const auto sheet = open();
    ASSERT_THAT(host.warnings, SizeIs(1));
    std::vector<std::string> reasons;
    for (const QString& line : host.warnings[0].split('\n')) reasons.push_back(line.toStdString());
    const auto figures_unread = AllOf(StartsWith("no such table: "), Not(HasSubstr("dashpanel")));
    if (read_by_sheet(GetParam().name).isEmpty())
        EXPECT_THAT(reasons, ElementsAre("数据加载失败！", figures_unread));
    else
        EXPECT_THAT(reasons, ElementsAre("数据加载失败！", "no such table: dashpanel", figures_unread));
    EXPECT_THAT(shown_figures(figures_of(*sheet)), IsEmpty());
}

TEST_P(SheetFaults, NeedNoColumnsButTheirOwn) {
    const Figures right = figures_of(*open());
    keep_only(read_by_sheet(GetParam().name));
    EXPECT_THAT(differences(figures_of(*open()), right), IsEmpty());
    EXPECT_THAT(host.warnings, IsEmpty());
}

// The settings and the figures fail alike then, and the file is not there to connect to again.
TEST_P(SheetFaults, WithoutAConnectionGiveItsReasonOnce) {
    host.sqlca.disconnect();
    ASSERT_TRUE(QFile::rename(host.file, host.file + ".away"));
    open();
    EXPECT_THAT(host.warnings, ElementsAre("数据加载失败！\n未连接到数据库\n无法打开 " + host.file + "：没有这个文件"));
}

INSTANTIATE_TEST_SUITE_P(All, SheetFaults, all_sheets());

// While the retrieval for the parent order that its opener gave has failed, a refresh of the board retrieves it again.
TEST(AssemblyBoardFaults, WithoutTheWorkOrdersSayItUntilARefreshAfterTheirReturnShowsTheParts) {
    CompanyHost host;
    const auto is_said = [](const QWidget& board) { return control<QLabel>(board, "no_data").isVisible(); };
    host.run("alter table make_task rename to gone");
    const auto board = load_sheet(host, *find_class("w_view_make_task_main"), parent_order).widget;
    EXPECT_THAT(std::exchange(host.warnings, {}), ElementsAre(load_failure));
    EXPECT_TRUE(is_said(*board));

    const auto refresh = [&] { dynamic_cast<DashboardSheet&>(*board).ue_refsh(); };
    refresh();
    EXPECT_THAT(std::exchange(host.warnings, {}), ElementsAre(load_failure));
    EXPECT_TRUE(is_said(*board));
    EXPECT_THAT(list_column(*board, "dw_1", "num"), IsEmpty());

    host.run("alter table gone rename to make_task");
    refresh();
    const Row parts = list_column(*board, "dw_1", "num");
    EXPECT_THAT(parts, SizeIs(6));
    for (const Value& part : parts) EXPECT_THAT(part.or_empty().toStdString(), StartsWith("ZP-0001-"));
    EXPECT_THAT(list_column(*board, "dw_1", "w1"), Each(Ne(Value())));
    EXPECT_FALSE(is_said(*board));

    // Once it has succeeded, a refresh draws the stages of the rows that are there.
    host.run("delete from make_task where num = 'ZP-0001-6'");
    refresh();
    EXPECT_THAT(list_column(*board, "dw_1", "num"), SizeIs(6));
    EXPECT_THAT(host.warnings, IsEmpty());
}

/// A web sheet opens the same dialog as its classic twin.
class DialogFaults : public Faults {
protected:
    /// Makes the sheet the default page, and answers whether the dialog closed. A dialog that stays open is tried
    /// `tries` times.
    bool configure(int tries = 1) {
        bool closed = false;
        in_dialog([&] { dynamic_cast<ClassicSheet&>(*sheet).ue_config(); },
                  [&](QWidget& dialog) {
                      click(dialog, "rb_1");
                      for (int i = 0; i < tries && dialog.isVisible(); ++i) click(dialog, "cb_4");
                      closed = !dialog.isVisible();
                  });
        return closed;
    }

    const std::unique_ptr<QWidget> sheet = open();
};

TEST_P(DialogFaults, StoreAllOrNothing) {
    for (const char* reset : {"update dashpanel set defaultpage = 'another'", "delete from dashpanel"}) {
        SCOPED_TRACE(reset);
        host.run(reset);
        const Rows stored = host.stored_settings();
        bool closed = false;
        sweep([&] { closed = configure(); },
              [&](int nth, const QStringList& warnings) {
                  // Its own read comes first; then it does not save what it shows, and says why.
                  if (nth == 1)
                      EXPECT_THAT(warnings,
                                  ElementsAre(load_failure, "保存失败！\n未能读取已保存的设置：not authorized"));
                  else
                      EXPECT_THAT(warnings, SizeIs(1));
                  // Once the dialog has closed, it is the sheet's reload that has failed.
                  EXPECT_EQ(host.stored_settings() != stored, closed);
                  if (closed) host.run(reset);
              });
        EXPECT_TRUE(closed);
        EXPECT_NE(host.stored_settings(), stored);
    }
}

TEST_P(DialogFaults, OfADatabaseThatRefusesTheSaveSayWhyAtEveryTryAndKeepTheDialogOpen) {
    Transaction other_program({.name = host.file});
    other_program.connect();
    const struct {
        std::function<void()> refuse, allow;
        const char* reason;
        bool reads = true; ///< Whether the dialog still reads what is stored.
    } cases[] = {
        {[&] { host.run("pragma query_only = on"); }, [&] { host.run("pragma query_only = off"); },
         "试图写入只读数据库"},
        // Another program's write under way: the dialog still reads, and its save is refused.
        {[&] { other_program.execute("begin immediate"); }, [&] { other_program.rollback(); }, "数据库已被锁定"},
        // Another program that holds the file: the dialog cannot read what it would save over.
        {[&] { other_program.execute("begin exclusive"); }, [&] { other_program.rollback(); }, "数据库已被锁定", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const Rows stored = host.stored_settings();
        c.refuse();
        EXPECT_FALSE(configure(2));
        c.allow();
        const auto refused = ResultOf([](const QString& text) { return text.toStdString(); },
                                      AllOf(StartsWith("保存失败！\n"), EndsWith(c.reason)));
        if (c.reads)
            EXPECT_THAT(std::exchange(host.warnings, {}), ElementsAre(refused, refused));
        else
            EXPECT_THAT(std::exchange(host.warnings, {}), ElementsAre(load_failure, refused, refused));
        EXPECT_EQ(host.stored_settings(), stored);
    }
}

TEST_P(DialogFaults, NeedNoColumnsButTheirOwn) {
    keep_only(read_by_dialog(GetParam().name) << "defaultpage");
    const Row before = host.stored_settings().front();
    EXPECT_TRUE(configure());
    EXPECT_THAT(host.warnings, IsEmpty());
    const Row after = host.stored_settings().front();
    EXPECT_EQ(Row(after.begin(), after.end() - 1), Row(before.begin(), before.end() - 1)) << "as it read them";
}

INSTANTIATE_TEST_SUITE_P(All, DialogFaults, classes_of({CatalogEntry::classic}));

} // namespace
} // namespace dashboard
