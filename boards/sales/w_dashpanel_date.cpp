/*
 * Adds the sales dashboard's own choices to the shared dialog: three check boxes, each stored as
 * "Y" or "N", besides the period. `show_settings` fills the controls from the user's row, and
 * `chosen_settings` turns them back into column assignments.
 */
#include "boards/sales/w_dashpanel_date.h"

#include "figures/period.h"

#include <QCheckBox>
#include <QGroupBox>

namespace dashboard {

w_dashpanel_date::w_dashpanel_date(Host& host, QWidget* parent)
    : SettingsDialog(host, "sale", SettingsColumns::sales, {2103, 952}, parent) {
    add_period({55, 60, 402, 48}, {389, 44, 453}, period_names);
    add_default_page({1280, 48, 727, 92});
    add<QGroupBox>("gb_1", {55, 192, 1993, 440}, "以下启用后打开看板比较耗时");
    cbx_buypercent = add<QCheckBox>("cbx_buypercent", {119, 292, 1166, 60}, "显示材料采购进度与领料进度(比较耗时间)");
    cbx_plan = add<QCheckBox>("cbx_plan", {119, 396, 1166, 60}, "显示生产计划数");
    cbx_planwf = add<QCheckBox>("cbx_planwf", {119, 504, 1166, 60}, "显示委外加工计划数");
    add_buttons({677, 680, 343, 124}, {1042, 680, 343, 124});
}

void w_dashpanel_date::show_settings(const Settings& settings) {
    show_period(settings.saledate);
    // A stored "Y" ticks the box; "N" or any other text leaves it clear.
    cbx_buypercent->setChecked(settings.buypercent == "Y");
    cbx_plan->setChecked(settings.makeplan == "Y");
    cbx_planwf->setChecked(settings.planwf == "Y");
}

std::optional<std::vector<Assignment>> w_dashpanel_date::chosen_settings() {
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? "Y" : "N"; };
    // No combination of these controls is refused, so a list is always returned and this step
    // never keeps the dialog open.
    return {{{"saledate", chosen_period()},
             {"buypercent", flag(cbx_buypercent)},
             {"makeplan", flag(cbx_plan)},
             {"planwf", flag(cbx_planwf)}}};
}

} // namespace dashboard
