/*
 * Builds the executive settings dialog and carries the period kind and the three targets between
 * its controls and the stored settings. The constructor makes the controls, show_settings fills
 * them once the base class has tried to read the row, and chosen_settings turns them back into
 * assignments when the user saves. Both overrides use the edits that the constructor kept, and
 * both take "按年" where no period is given.
 */
#include "boards/executive/w_dashpanel_date_boss.h"

#include <QLabel>

namespace dashboard {

w_dashpanel_date_boss::w_dashpanel_date_boss(Host& host, QWidget* parent)
    : SettingsDialog(host, "boss", SettingsColumns::executive, {1371, 996}, parent) {
    add_period({55, 60, 334, 48}, {379, 44, 375}, {"按月", "按年"});
    em_saletarget = add_target("em_saletarget", "st_2", "销售目标：", "st_3", 164);
    em_profittarget = add_target("em_profittarget", "st_4", "利润目标：", "st_6", 308);
    em_buytarget = add_target("em_buytarget", "st_5", "采购目标：", "st_7", 444);
    add_default_page({370, 584, 727, 92});
    add_buttons({325, 724, 343, 124}, {690, 724, 343, 124}, "cb_2");
}

uo_xp_editmask* w_dashpanel_date_boss::add_target(const char* name, const char* caption_name, const QString& caption,
                                                  const char* unit_name, int y) {
    // Both labels start 24 units below the edit, which puts their height of 48 near the middle of
    // its 100: with y = 164 they span 188 to 236 beside an edit from 164 to 264.
    add<QLabel>(caption_name, {69, y + 24, 320, 48}, caption);
    auto* edit = add<uo_xp_editmask>(name, {379, y, 722, 100});
    add<QLabel>(unit_name, {1134, y + 24, 174, 48}, "万元");
    edit->setFont(design_font("Arial", 13)); // 18 pixels
    edit->of_setmask(uo_xp_editmask::numeric, "####,####0");
    edit->of_align(uo_xp_editmask::left);
    return edit;
}

void w_dashpanel_date_boss::show_settings(const Settings& settings) {
    show_period(settings.bossdate, "按年");
    em_saletarget->of_settext(Value(settings.saletarget).text());
    em_profittarget->of_settext(Value(settings.profittarget).text());
    em_buytarget->of_settext(Value(settings.buytarget).text());
}

std::optional<std::vector<Assignment>> w_dashpanel_date_boss::chosen_settings() {
    // or_zero turns a target without a value into 0.
    const auto target = [](const uo_xp_editmask* edit) { return Value(edit->of_gettext()).or_zero(); };
    return {{{"bossdate", chosen_period("按年")},
             {"saletarget", target(em_saletarget)},
             {"profittarget", target(em_profittarget)},
             {"buytarget", target(em_buytarget)}}};
}

} // namespace dashboard
