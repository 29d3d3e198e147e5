#pragma once

#include "boards/frame/settings_dialog.h"

namespace dashboard {

/// A settings dialog whose one column is the production period `makedate`.
class MakeDateDialog : public SettingsDialog {
protected:
    MakeDateDialog(Host& host, QString page_key, QSize design_size, QWidget* parent)
        : SettingsDialog(host, std::move(page_key), SettingsColumns::production, design_size, parent) {}

private:
    void show_settings(const Settings& settings) override { show_period(settings.makedate); }
    std::optional<std::vector<Assignment>> chosen_settings() override {
        return std::vector<Assignment>{{"makedate", chosen_period()}};
    }
};

/// The settings of the production dashboards.
class w_dashpanel_date_make : public MakeDateDialog {
    Q_OBJECT

public:
    w_dashpanel_date_make(Host& host, QWidget* parent);
};

} // namespace dashboard
