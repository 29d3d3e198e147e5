/*
 * Lays ten charts over one canvas and fills them with the trade of the chosen period and the
 * months of the current year. uf_init sets the period and the targets in view_, which the charts
 * then follow. uf_setdata reads sales_ and purchases_ for the charts, and uf_setdata_table writes
 * the headline figures from the same two members without reading them again. It therefore has to
 * run second, as the frame's refresh does.
 */
#include "boards/executive/w_view_boss.h"

#include "boards/executive/templates.h"
#include "boards/executive/w_dashpanel_date_boss.h"
#include "boards/frame/ranking_templates.h"
#include "figures/sales.h"

#include <cmath>

namespace dashboard {
namespace {

/// The gross amount is rounded before the returns come off, and the order stays that of the gross amounts.
datastore less_returns(datastore ranking) {
    // A gross of 1000.6 with 200.3 returned becomes 1001 - 200.3 = 800.7, which show_ranking
    // rounds to 801; subtracting first would give 800.3 and a bar of 800. A row without a total is
    // left as it is, and a missing return counts as zero.
    for (int row = 0; row < ranking.RowCount(); ++row) {
        if (const Number gross = ranking.GetItemDecimal(row, "total"))
            ranking.SetItem(row, "total", gross->round() - ranking.GetItem(row, "returned").or_zero());
    }
    return ranking;
}

} // namespace

// The initialisers run in the order in which the class declares the members, so dw_1 must stay
// declared first: each control is created above those before it, and a later canvas would cover
// charts. An empty subtitle replaces the chart's is_title1, while the line charts pass none and
// keep what the control has.
w_view_boss::w_view_boss(Host& host, QWidget* parent)
    : ClassicSheet(host, "老板看板", {7890, 2700}, parent),
      dw_1(add_canvas(d_view_boss, {23, 16, 7835, 2668}, SettingsItem::shown)),
      uo_saletarget(add_chart("uo_saletarget", {87, 784, 1275, 808}, "guage", "(单位:元)")),
      uo_profittarget(add_chart("uo_profittarget", {1449, 784, 1275, 804}, "guage", "(单位:元)")),
      uo_buytarget(add_chart("uo_buytarget", {2830, 780, 1266, 800}, "guage", "(单位:元)")),
      uo_profit(add_chart("uo_profit", {4206, 780, 1262, 796}, "percent", "")),
      uo_pay(add_chart("uo_pay", {5568, 784, 1266, 800}, "percent", "")),
      uo_customer(add_chart("uo_customer", {87, 1816, 1271, 792}, "bar", "")),
      uo_supplier(add_chart("uo_supplier", {1458, 1808, 1262, 792}, "bar", "")),
      uo_monthsale(add_chart("uo_monthsale", {2843, 1808, 1257, 792}, "line")),
      uo_monthbuy(add_chart("uo_monthbuy", {4201, 1808, 1271, 788}, "line")),
      uo_castout(add_chart("uo_castout", {5568, 1804, 1275, 804}, "line")) {}

void w_view_boss::uf_init() {
    // Unlike its page, the sheet keeps no period kind from an earlier read: without a row the default period applies,
    // while the targets stay.
    view_.bossdate = {};
    view_.follow(user_settings({SettingsColumns::executive}), host.f_getdate());
}

void w_view_boss::uf_setdata() {
    const WaitTip tip(host, "正在加载数据...");
    const int year = year_of(host.f_getdate());
    // Every read comes before the first chart is touched, so a statement that fails does not leave
    // some charts new and others old. The trades and rankings cover view_.period, but the three
    // monthly series cover the whole calendar year of the host's date.
    sales_ = trade_of(host.sqlca, selling, view_.period);
    purchases_ = trade_of(host.sqlca, buying, view_.period);
    const datastore dw_customer = retrieve_ranking(host.sqlca, d_chart_customer, view_.period);
    const datastore dw_supplier = retrieve_ranking(host.sqlca, d_chart_supplier, view_.period);
    const Monthly sold = monthly_net_totals(host.sqlca, selling, year);
    const Monthly bought = monthly_net_totals(host.sqlca, buying, year);
    const Monthly spent = monthly_expenses(host.sqlca, year);

    show_gauge(*uo_saletarget, sales_.net_total(), view_.saletarget);
    // The palette is shared state that uf_refresh copies into a chart, so each call has to come
    // before the chart it is meant for.
    use_palette(13);
    show_gauge(*uo_profittarget, sales_.net_profit(), view_.profittarget);
    use_palette(10);
    show_gauge(*uo_buytarget, purchases_.net_total(), view_.buytarget);
    use_palette(2);
    show_ranking(*uo_customer, less_returns(dw_customer));
    use_palette(8);
    show_ranking(*uo_supplier, less_returns(dw_supplier));
    // Drawn with palette 8, still selected from the supplier ranking; a call moved or added above
    // changes this chart too.
    show_months(*uo_monthsale, sold);
    use_palette(10);
    show_months(*uo_monthbuy, bought);
    use_palette(12);
    show_months(*uo_castout, spent);
    use_palette(8);
    // The margin is measured against net sales, the collection below against gross sales.
    show_rate(*uo_profit, share_of_sales(sales_.net_profit(), sales_.net_total()), "");
    use_palette(10);
    show_rate(*uo_pay, share_of_sales(sales_.gross.collected, sales_.gross.total), "");
}

void w_view_boss::uf_setdata_table() {
    const WaitTip tip(host, "正在加载数据...");
    const Balances owed = balances(host.sqlca);
    // Sales appear here gross, purchases net. The sales figure can therefore differ from the
    // amount behind the first gauge, which uses net_total().
    const std::pair<const char*, Decimal> figures[] = {
        {"t_saletotal", sales_.gross.total},    {"t_get", sales_.gross.collected},
        {"t_buytotal", purchases_.net_total()}, {"t_profittotal", sales_.net_profit()},
        {"t_payin", owed.receivable},           {"t_pay", owed.payable}};
    for (const auto& [name, amount] : figures) dw_1->set_text(name, format(amount, host.gs_totalnum));
}

QString w_view_boss::ask_settings() {
    // The dialog is a temporary that lives until respond() has returned its answer.
    return w_dashpanel_date_boss(host, this).respond();
}

void w_view_boss::show_gauge(uo_chart& gauge, Decimal amount, const Number& target) {
    gauge.ii_space = 1;
    gauge.is_unit = {"万"};
    // The series holds a single number, the share of the target reached, while the target itself
    // goes into id_maxvalue.
    gauge.uf_setdata(std::vector{target_share(amount, target).to_double()}, QStringList{""});
    gauge.id_maxvalue = {target ? target->to_double() : NAN}; // a dial without a scale
    uf_refresh(gauge);
}

} // namespace dashboard
