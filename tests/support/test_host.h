#pragma once

#include "host/sheet_ancestor.h"
#include "tests/support/ledger.h"

#include <QCoreApplication>

namespace dashboard {

/// A host on a ledger of its own. It notes what it would show the user, and has its answers ready.
class TestHost : public Ledger, public Host {
public:
    TestHost();
    using Host::sqlca;

    /// Opens a sheet as the tab strip does, and lets it load.
    template <typename Sheet>
    std::unique_ptr<Sheet> open() {
        auto sheet = std::make_unique<Sheet>(*this);
        sheets_.append(sheet.get());
        sheet->show();
        sheet->ue_open();
        QCoreApplication::processEvents();
        return sheet;
    }

    QDate today{2024, 3, 15};
    int answer = 1;    ///< To every question.
    QString save_file; ///< What the user picks in the file dialog.

    bool waiting = false;
    QStringList warnings, infos, questions, notes;
    QStringList exported_lists, configured_lists;

    QDateTime now() const override { return {today, QTime(9, 30)}; }
    void gf_wait(const QString&, int mode) override { waiting = mode == 1; }
    void f_showwarn(const QString& text) override;
    void f_showinfo(const QString& text) override { infos << text; }
    void note(const QString& text) override { notes << text; }
    int f_showask(const QString& text, int) override;
    QString ask_save_file(const QString&, const QString&, const QString&, const QString&) override { return save_file; }
    std::optional<TabItem> of_find_item(const QString& by, const QString& key) override;
    void of_loadimagesfrommenu(QMenu&) override {}
    void of_settipswindow(const QString&, const QString&) override {}
    void of_dw2excel(const ListControl& list, const QString& path) override;
    void open_table_settings(ListControl& list) override;
    void of_apply_customization_user(ListControl&, const QString&) override {}

private:
    QList<QPointer<u_sheet_ancestor_toolbar>> sheets_;
};

} // namespace dashboard
