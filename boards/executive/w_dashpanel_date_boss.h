#pragma once

#include "boards/frame/settings_dialog.h"

namespace dashboard {

/// The settings of the executive dashboards: month or year, and the three targets.
class w_dashpanel_date_boss : public SettingsDialog {
    Q_OBJECT

public:
    w_dashpanel_date_boss(Host& host, QWidget* parent);

private:
    /// An edit with its caption before it and its unit after it.
    uo_xp_editmask* add_target(const char* name, const char* caption_name, const QString& caption,
                               const char* unit_name, int y);
    void show_settings(const Settings& settings) override;
    std::optional<std::vector<Assignment>> chosen_settings() override;

    uo_xp_editmask *em_saletarget, *em_profittarget, *em_buytarget;
};

} // namespace dashboard
