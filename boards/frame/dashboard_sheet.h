#pragma once

#include "figures/settings.h"
#include "host/sheet_ancestor.h"

namespace dashboard {

/// What classic and web sheets do alike: follow the user's settings, load without ever showing a failure as a figure,
/// keep the connection alive and note the theme.
class DashboardSheet : public u_sheet_ancestor_toolbar {
    Q_OBJECT

public slots:
    virtual void ue_refsh() = 0;
    virtual void ue_export() {}
    void ue_fs() {}
    void ue_sh() {}

    virtual void ue_new() { host.f_check_connect(); }
    void ue_delete() override { host.sqlca.keep_alive(); }
    void ue_tabstrip_bck_color_changed(dashboard::Color al_new_bck_color) override;

protected:
    using u_sheet_ancestor_toolbar::u_sheet_ancestor_toolbar;

    /// Reads the user's settings into the sheet.
    virtual void uf_init() = 0;
    /// Opens the sheet's settings dialog and answers what it closed with.
    virtual QString ask_settings() = 0;

    /// Runs uf_init(); the next load() goes on with what it read.
    void follow_settings();
    /// Runs a loading step with the user's settings. A load is all or nothing: a failure ends the step, the sheet
    /// shows no figure at all and the answer is false. The user is warned once, of every failure; settings that could
    /// not be read are one, but the step goes on without them. The step reads one state of the company at the path
    /// that the user gave, in one Transaction::Reading. Where the connection has been lost, it connects once and runs
    /// the step again before it warns.
    bool load(const std::function<void()>& step);
    /// Warns once the load under way has ended: a dialog that waited for the user would keep its reading, and every
    /// other program's write that waits for it, as long.
    void warn_after_load(const QString& text);
    /// Takes every figure away after a failed load, so that none of them, old or half read, passes for current.
    virtual void show_failure() = 0;

    /// For uf_init(): the user's row, or nothing when there is none. A row that cannot be read counts as none for one
    /// load, which warns of it; the load after that reads it again. A value that no dialog writes is taken as none, and
    /// the host notes it.
    std::optional<Settings> user_settings(std::initializer_list<SettingsColumns> columns);

private:
    /// Runs the step once, and adds why it or the settings failed to `reasons`. False when the step failed.
    bool attempt(const std::function<void()>& step, QStringList& reasons);

    bool settings_read_ = false;
    bool loading_ = false;
    QStringList later_warnings_;             ///< Of the load under way.
    std::optional<QString> unread_settings_; ///< Why they could not be read, until the user has been told.
};

} // namespace dashboard
