#include "boards/frame/dashboard_sheet.h"

#include "platform/text.h"

#include <QApplication>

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
    std::optional<BusyPointer> busy(std::in_place);
    QStringList reasons;
    const bool answered_before = host.sqlca.answered();
    bool done = attempt(step, reasons);
    // A server that has restarted, or a keep-alive that found it gone, leaves a connection that fails every statement
    // until the keep-alive's next tick. One that has just left the step unanswered would keep the login waiting too.
    const bool unanswered_now = answered_before && !host.sqlca.answered();
    if (!done && !unanswered_now && !host.sqlca.probe()) {
        try {
            host.sqlca.disconnect();
            host.sqlca.connect();
            settings_read_ = false; // read again on the new connection
            reasons.clear();
            done = attempt(step, reasons);
        } catch (const SqlError& error) {
            reasons << in_chinese(error.what());
        }
    }
    busy.reset();               // the warning waits for the user
    if (!done) show_failure();  // before the warning, which would otherwise stand over the figures
    reasons.removeDuplicates(); // a connection that is gone fails both alike
    if (!reasons.isEmpty()) host.f_showwarn("数据加载失败！\n" + reasons.join('\n'));
    return done;
}

bool DashboardSheet::attempt(const std::function<void()>& step, QStringList& reasons) {
    if (!settings_read_) follow_settings();
    // Settings that could not be read are read again by the next load, not by this one's step.
    const std::optional<QString> unread_settings = std::exchange(unread_settings_, std::nullopt);
    settings_read_ = !unread_settings;
    if (unread_settings) reasons << *unread_settings;
    try {
        host.read_figures(step);
        return true;
    } catch (const std::runtime_error& error) {
        reasons << in_chinese(error.what());
        return false;
    }
}

std::optional<Settings> DashboardSheet::user_settings(std::initializer_list<SettingsColumns> columns) try {
    return read_settings(host.sqlca, host.gs_cuserid, columns);
} catch (const SqlError& error) {
    unread_settings_ = in_chinese(error.what());
    return std::nullopt;
}

} // namespace dashboard
