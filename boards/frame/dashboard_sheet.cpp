#include "boards/frame/dashboard_sheet.h"

#include "platform/text.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace dashboard {
namespace {

/// For as long as it lives, the pointer over the program shows that it is busy: a load waits for its statements, and
/// a distant or busy server may take many seconds.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyPointer)
};

} // namespace

void DashboardSheet::ue_tabstrip_bck_color_changed(Color al_new_bck_color) {
    u_sheet_ancestor_toolbar::ue_tabstrip_bck_color_changed(al_new_bck_color);
    note_theme_color(host);
}

void DashboardSheet::follow_settings() try {
    unread_settings_.reset();
    settings_read_ = true;
    uf_init();
} catch (const std::runtime_error& error) {
    unread_settings_ = in_chinese(error.what());
}

bool DashboardSheet::load(const std::function<void()>& step) {
    const QScopedValueRollback loading(loading_, true);
    std::optional<BusyPointer> busy(std::in_place);
    QStringList reasons;
    const bool answered_before = host.sqlca.answered();
    bool done = attempt(step, reasons);
    // A server that has restarted, or a keep-alive that found it gone, leaves a connection that fails every statement
    // until the keep-alive's next tick. One that has just left the step unanswered would keep the login waiting too.
    const bool unanswered_now = answered_before && !host.sqlca.answered();
    if (!done && !unanswered_now && !host.sqlca.probe()) {
        try {
            host.sqlca.reconnect();
            settings_read_ = false; // read again on the new connection
            reasons.clear();
            later_warnings_.clear();
            done = attempt(step, reasons);
        } catch (const SqlError& error) {
            reasons << in_chinese(error.what());
        }
    }
    busy.reset(); // the warnings wait for the user
    for (const QString& text : std::exchange(later_warnings_, {})) host.f_showwarn(text);
    if (!done) show_failure();  // before the warning, which would otherwise stand over the figures
    reasons.removeDuplicates(); // a connection that is gone fails both alike
    if (!reasons.isEmpty()) host.f_showwarn("数据加载失败！\n" + reasons.join('\n'));
    return done;
}

bool DashboardSheet::attempt(const std::function<void()>& step, QStringList& reasons) {
    try {
        // The company at the path now, whose settings are its own.
        if (host.sqlca.follow_file()) settings_read_ = false;
    } catch (const SqlError& error) {
        reasons << in_chinese(error.what());
        return false;
    }
    // Outside the reading: on a server, a statement that fails ends the transaction that it is part of.
    if (!settings_read_) follow_settings();
    // Settings that could not be read are read again by the next load, not by this one's step.
    const std::optional<QString> unread_settings = std::exchange(unread_settings_, std::nullopt);
    settings_read_ = !unread_settings;
    if (unread_settings) reasons << *unread_settings;
    try {
        Transaction::Reading reading(host.sqlca);
        host.read_figures(reading, step);
        reading.end();
        return true;
    } catch (const std::runtime_error& error) {
        reasons << in_chinese(error.what());
        return false;
    }
}

void DashboardSheet::warn_after_load(const QString& text) {
    if (loading_)
        later_warnings_ << text;
    else
        host.f_showwarn(text);
}

std::optional<Settings> DashboardSheet::user_settings(std::initializer_list<SettingsColumns> columns) try {
    std::vector<UnofferedSetting> unoffered;
    std::optional<Settings> settings = read_offered_settings(host.sqlca, host.gs_cuserid, columns, unoffered);
    for (const UnofferedSetting& setting : unoffered) host.note(unoffered_note(host.gs_cuserid, setting));
    return settings;
} catch (const SqlError& error) {
    unread_settings_ = in_chinese(error.what());
    return std::nullopt;
}

} // namespace dashboard
