/*
 * Places the shared controls of the production settings dialog; showing and choosing the period
 * are left to its base classes.
 */
#include "boards/production/w_dashpanel_date_make.h"

#include "figures/period.h"

namespace dashboard {

w_dashpanel_date_make::w_dashpanel_date_make(Host& host, QWidget* parent)
    : MakeDateDialog(host, "make", {946, 556}, parent) {
    add_period({55, 60, 402, 48}, {389, 44, 375}, period_names);
    add_default_page({105, 148, 727, 92});
    add_buttons({160, 268, 343, 124}, {526, 268, 343, 124});
}

} // namespace dashboard
