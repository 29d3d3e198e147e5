/*
 * Sets up the settings dialog, adding the period controls but hiding two widgets again.
 */
#include "boards/workorders/w_dashpanel_date_make_task.h"

#include "figures/period.h"

namespace dashboard {

w_dashpanel_date_make_task::w_dashpanel_date_make_task(Host& host, QWidget* parent)
    : MakeDateDialog(host, "maketask", {946, 516}, parent) {
    add_period({55, 60, 402, 48}, {389, 44, 375}, period_names);
    // Has to follow add_period: findChild returns null for a widget that does not exist yet.
    for (const char* name : {"st_1", "ddlb_1"}) findChild<QWidget*>(name)->hide();
    add_default_page({105, 88, 727, 92});
    add_buttons({133, 224, 343, 124}, {498, 224, 343, 124});
}

} // namespace dashboard
