#pragma once

#include "boards/frame/settings_dialog.h"

namespace dashboard {

/// The settings of the warehouse dashboards: the period, and the categories whose stock value is shown.
class w_dashpanel_date_store : public SettingsDialog {
    Q_OBJECT

public:
    w_dashpanel_date_store(Host& host, QWidget* parent);

    /// The chosen categories, which the picker appends to.
    ListControl* categories() const { return dw_1; }

private:
    void show_settings(const Settings& settings) override;
    std::optional<std::vector<Assignment>> chosen_settings() override;

    void delete_category();

    u_dw* dw_1;
};

} // namespace dashboard
