#include "boards/frame/dashboard_sheet.h"

namespace dashboard {

void DashboardSheet::ue_tabstrip_bck_color_changed(Color al_new_bck_color) {
    u_sheet_ancestor_toolbar::ue_tabstrip_bck_color_changed(al_new_bck_color);
    note_theme_color(host);
}

bool DashboardSheet::follow_settings() {
    settings_read_ = false;
    return load([] {});
}

bool DashboardSheet::load(const std::function<void()>& step) try {
    if (!settings_read_) uf_init();
    settings_read_ = true;
    step();
    return true;
} catch (const std::runtime_error& error) {
    host.f_showwarn(QString("数据加载失败！\n") + error.what());
    return false;
}

} // namespace dashboard
