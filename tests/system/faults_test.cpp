#include "app/capture.h"
#include "boards/workorders/w_view_make_task_main.h"
#include "tests/support/user.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"

namespace dashboard {
namespace {

using namespace testing;

class Faults : public TestWithParam<CatalogEntry> {
protected:
    std::unique_ptr<QWidget> open() { return load_sheet(host, GetParam(), parent_order).widget; }

    static void refresh(QWidget& sheet) { dynamic_cast<DashboardSheet&>(sheet).ue_refsh(); }

    /// Runs `action` with its first statement failing, then its second, and so on; last, with none failing. After each
    /// failure the user has had one warning, and `check` holds.
    void sweep(const std::function<void()>& action, const std::function<void()>& check) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE("statement " + std::to_string(nth) + " fails");
            const int sent_before = host.sqlca.statement_count();
            host.fail_statement(nth);
            action();
            if (host.sqlca.statement_count() - sent_before < nth) break;

            EXPECT_THAT(std::exchange(host.warnings, {}), SizeIs(1));
            EXPECT_FALSE(host.waiting);
            check();
        }
        host.fail_statement(0);
        EXPECT_THAT(host.warnings, IsEmpty());
    }

    CompanyHost host;
};

using SheetFaults = Faults;

TEST_P(SheetFaults, WhileOpeningLeaveEachFigureBlankOrRight) {
    const Figures right = figures_of(*open());
    std::optional<Figures> blank;
    std::unique_ptr<QWidget> sheet;
    sweep([&] { sheet = open(); },
          [&] {
              const Figures shown = figures_of(*sheet);
              if (!blank) blank = shown; // nothing has been read when the first statement fails
              for (const QString& name : shown.keys())
                  EXPECT_TRUE(shown[name] == right[name] || shown[name] == blank->value(name)) << name.toStdString();

              // The assembly board's rows come from its opener alone.
              if (auto* board = qobject_cast<w_view_make_task_main*>(sheet.get()))
                  board->set_parent_order(parent_order);
              refresh(*sheet);
              EXPECT_THAT(differences(figures_of(*sheet), right), IsEmpty()) << "after the next refresh";
          });
    EXPECT_TRUE(blank && blank != right);
}

TEST_P(SheetFaults, WhileRefreshingLeaveWhatWasShown) {
    const auto sheet = open();
    const Figures shown = figures_of(*sheet);
    sweep([&] { refresh(*sheet); }, [&] { EXPECT_THAT(differences(figures_of(*sheet), shown), IsEmpty()); });
}

INSTANTIATE_TEST_SUITE_P(All, SheetFaults, all_sheets());

/// A web sheet opens the same dialog as its classic twin.
class DialogFaults : public Faults {
protected:
    /// Makes the sheet the default page, and answers whether the dialog closed.
    bool configure() {
        bool closed = false;
        in_dialog([&] { dynamic_cast<ClassicSheet&>(*sheet).ue_config(); },
                  [&](QWidget& dialog) {
                      click(dialog, "rb_1");
                      click(dialog, "cb_4");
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
              [&] {
                  // Once the dialog has closed, it is the sheet's reload that has failed.
                  EXPECT_EQ(host.stored_settings() != stored, closed);
                  if (closed) host.run(reset);
              });
        EXPECT_TRUE(closed);
        EXPECT_NE(host.stored_settings(), stored);
    }
}

TEST_P(DialogFaults, OfAReadOnlyDatabaseAreToldAndKeepTheDialogOpen) {
    host.run("pragma query_only = on");
    EXPECT_FALSE(configure());
    EXPECT_THAT(host.warnings, ElementsAre("保存失败！"));
}

INSTANTIATE_TEST_SUITE_P(All, DialogFaults, classes_of({CatalogEntry::classic}));

} // namespace
} // namespace dashboard
