/*
 * Builds the document of the executive page from the ledger for the period in view_.
 * of_build_json() first gathers the sums that several members need, then writes the members one
 * after another with the helpers here and in trade_members. The trends go by the current year and
 * the stock by the current date, whatever the period is. Amounts in the headline figures are
 * formatted texts, while the other members hold plain numbers for the charts.
 */
#include "web/pages/w_view_boss_echarts.h"

#include "boards/executive/w_dashpanel_date_boss.h"
#include "figures/warehouse.h"
#include "web/pages/trade_members.h"

namespace dashboard {
namespace {

/// With no period stored, the period is compared with itself.
Period comparison_period(const ExecutiveView& view) {
    // "按年" compares with the year before and "按月" with the month before. With anything else sales
    // of 500 are set against the same 500, which shows as +0.0%.
    if (view.bossdate == "按年") return year_before(view.period);
    if (view.bossdate == "按月") return month_before(view.period);
    return view.period;
}

void write_goal(n_json& json, const QString& label, Decimal amount, const Number& target, const QString& color) {
    json.of_arr_obj_start();
    json.of_key("label", label);
    // The goal is sent as a percentage of a fixed 100, so the page does not receive the target
    // amount itself. The value is not rounded here: a share of 0.00090015 goes out as 0.090015.
    json.of_key("value", target_share(amount, target) * 100);
    json.of_key("target", Decimal{100});
    json.of_key("color", color);
    json.of_arr_obj_end();
}

void write_inventory(n_json& json, const Inventory& stock, Decimal warnings) {
    json.of_obj_start("inventory");
    // The figures go out as they come; rounding such as that of the turnover days has to be done
    // before this point.
    json.of_key("occupy", stock.value);
    json.of_key("turnover", stock.turnover_days);
    json.of_key("sluggish", stock.sluggish_value);
    json.of_key("skuCount", stock.products);
    json.of_key("lowStock", warnings);
    json.of_obj_end();
}

void write_funnel(n_json& json, Decimal ordered, const Trade& sales) {
    // The second stage is net of returns and the third is what was collected on the gross sales,
    // so a later stage can be larger than an earlier one, as with 1800 and 620500.
    const std::pair<QString, Decimal> stages[] = {
        {"销售订单", ordered}, {"销售出库", sales.net_total()}, {"销售收款", sales.gross.collected}};
    json.of_obj_start("funnel");
    json.of_arr_start("stages");
    for (const auto& [name, amount] : stages) {
        json.of_arr_obj_start();
        json.of_key("name", name);
        json.of_key("value", amount.round());
        json.of_arr_obj_end();
    }
    json.of_arr_end();
    json.of_obj_end();
}

} // namespace

w_view_boss_echarts::w_view_boss_echarts(Host& host, QWidget* parent)
    : WebSheet(host, "老板看板", "view\\boss.html", parent) {}

QString w_view_boss_echarts::of_build_json() {
    Transaction& sqlca = host.sqlca;
    const Period& period = view_.period;
    const QDateTime now = host.now();
    const Trade sales = trade_of(sqlca, selling, period), purchases = trade_of(sqlca, buying, period);
    // This total is set against the gross sales below, so it must stay a gross total too; a net
    // one would show returns as a change.
    const Decimal sales_before = document_totals(sqlca, "sale", comparison_period(view_)).total;
    const Balances owed = balances(sqlca);
    const auto money = [this](Decimal amount) { return format(amount, host.gs_totalnum); };

    n_json json = start_document(now);
    // The sales alone have a change, so the other figures are written without "delta" and
    // "deltaUp".
    write_kpis(json, {{"sales", money(sales.gross.total), "#4f7cff", change_of(sales.gross.total, sales_before)},
                      {"return", money(sales.gross.collected), "#22c55e"},
                      {"purchase", money(purchases.net_total()), "#06b6d4"},
                      {"profit", money(sales.net_profit()), "#f59e0b"},
                      {"receivable", money(owed.receivable), "#ef4444"},
                      {"payable", money(owed.payable), "#8b5cf6"}});

    json.of_arr_start("goals");
    write_goal(json, "销售目标", sales.net_total(), view_.saletarget, "#4f7cff");
    write_goal(json, "利润目标", sales.net_profit(), view_.profittarget, "#f59e0b");
    write_goal(json, "采购目标", purchases.net_total(), view_.buytarget, "#06b6d4");
    json.of_arr_end();
    write_rings(json, sales);

    json.of_obj_start("ranks");
    // The rankings need rows of name, gross sum and returns in this column order, because
    // write_net_ranking() subtracts the third from the second.
    write_net_ranking(json, "customer", sqlca.select(top_partners(selling, period)));
    write_net_ranking(json, "supplier", sqlca.select(top_partners(buying, period)));
    write_net_ranking(json, "product", sqlca.select(top_sold_products(period)));
    write_net_ranking(json, "salesman", sqlca.select(top_salesmen(period)));
    json.of_obj_end();

    // Taken from the same moment as "updated", so the two agree even if the year turns during the
    // queries.
    const int year = now.date().year();
    write_trends(json, {{"sales", monthly_net_totals(sqlca, selling, year)},
                        {"purchase", monthly_net_totals(sqlca, buying, year)},
                        {"expense", monthly_expenses(sqlca, year)}});
    write_inventory(json, inventory(sqlca, view_, now.date()), count_stock_warnings(sqlca));
    write_funnel(json, document_totals(sqlca, "order", period).total, sales);
    // This page has no lists to attach, so the document is closed directly.
    return json.of_done();
}

QString w_view_boss_echarts::ask_settings() {
    return w_dashpanel_date_boss(host, this).respond();
}

} // namespace dashboard
