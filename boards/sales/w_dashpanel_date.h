#pragma once

#include "boards/frame/settings_dialog.h"

class QCheckBox;

namespace dashboard {

/// The settings of the sales dashboards: the period and the optional columns of the open orders.
class w_dashpanel_date : public SettingsDialog {
    Q_OBJECT

public:
    w_dashpanel_date(Host& host, QWidget* parent);

private:
    void show_settings(const Settings& settings) override;
    std::optional<std::vector<Assignment>> chosen_settings() override;

    QCheckBox *cbx_buypercent, *cbx_plan, *cbx_planwf;
};

} // namespace dashboard
