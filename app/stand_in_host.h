#pragma once

#include "app/export/dw2excel.h"
#include "app/options.h"
#include "app/w_main.h"

#include <QMessageBox>

namespace dashboard {

/// The ERP's place is taken by this: its main window and the services that the sheets call.
class StandInHost : public Host {
public:
    /// Lays out the application folder `options.app_dir`; throws std::runtime_error when it cannot. `sample_company` is
    /// the file of the sample company where `transaction` is connected to it, which each load dates to its own day.
    StandInHost(Transaction& transaction, const Options& options, QString sample_company = {});

    QDateTime now() const override;
    void read_figures(Transaction::Reading& reading, const std::function<void()>& load) override;

    void gf_wait(const QString& text, int mode) override;
    void f_showwarn(const QString& text) override { tell(QMessageBox::Warning, "警告", text); }
    void f_showinfo(const QString& text) override { tell(QMessageBox::Information, "提示", text); }
    void show_error(const QString& title, const QString& text) override { tell(QMessageBox::Critical, title, text); }
    /// On standard error, in a window too: a note leaves the exit status as it is.
    void note(const QString& text) override;
    int f_showask(const QString& text, int default_answer) override;
    QString ask_save_file(const QString& title, const QString& proposed_path, const QString& extension,
                          const QString& filter) override;

    std::optional<TabItem> of_find_item(const QString& by, const QString& key) override;
    void of_loadimagesfrommenu(QMenu& menu) override;
    void of_settipswindow(const QString& name, const QString& text) override { excel_.of_settipswindow(name, text); }
    void of_dw2excel(const ListControl& list, const QString& path) override { excel_.of_dw2excel(list, path); }
    void open_table_settings(ListControl& list) override;
    void of_apply_customization_user(ListControl& list, const QString& user) override;

    /// Whether anything has been reported on standard error, as it is when nobody is there to close a message box.
    bool has_complained() const { return has_complained_; }

    w_main window;

private:
    void tell(QMessageBox::Icon icon, const QString& title, const QString& text);
    QWidget* dialog_parent();

    const QDate today_;
    const QString sample_company_;
    const bool unattended_;
    bool has_complained_ = false;
    n_cst_dw2excel excel_{*this};
};

} // namespace dashboard
