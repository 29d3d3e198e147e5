/*
 * Assembles the sales page's document from the database at each refresh. uf_init puts the user's
 * settings into view_, whose period, preceding period and options then steer the queries in
 * of_build_json. That method writes the tiles, rings, rankings and trend in turn into one JSON
 * writer, and closes it with the table of open order lines, which row_of and of_build_table
 * prepare as separate JSON text.
 */
#include "web/pages/w_view_sale_echarts.h"

#include "boards/sales/w_dashpanel_date.h"
#include "web/pages/trade_members.h"

namespace dashboard {
namespace {

QString row_of(const OpenOrderLine& line) {
    const std::pair<QString, Text> texts[] = {{"orderNo", line.num},      {"customer", line.customer},
                                              {"orderDate", line.mdate},  {"deliveryDate", line.paydate},
                                              {"productCode", line.p_id}, {"productName", line.p_name},
                                              {"spec", line.p_size},      {"pzh", line.pzh}};
    // Kept apart from the texts because a missing number is written as 0 and the others are
    // rounded, so the page receives a value under each key.
    const std::pair<QString, Number> numbers[] = {{"orderQty", line.p_qty},
                                                  {"purchased", line.p_buy},
                                                  {"received", line.p_in},
                                                  {"pStoreqty", line.p_storeqty},
                                                  {"pBuyProgress", line.p_buyprogress},
                                                  {"pKcoutProgress", line.p_kcoutprogress},
                                                  {"pMakeProgress", line.p_makeprogress},
                                                  {"pPlanqty", line.p_planqty},
                                                  {"pWfqty", line.p_wfqty},
                                                  {"shipped", line.p_outed},
                                                  {"unshipped", line.p_notout}};
    // Each line gets a writer of its own and ends as a complete object, which the caller only has
    // to join with commas.
    n_json row;
    row.of_reset();
    for (const auto& [key, text] : texts) row.of_key(key, text);
    for (const auto& [key, number] : numbers) row.of_key(key, number.value_or(0).round());
    return row.of_done();
}

} // namespace

w_view_sale_echarts::w_view_sale_echarts(Host& host, QWidget* parent)
    : WebSheet(host, "销售看板", "view\\sale.html", parent) {}

QString w_view_sale_echarts::of_build_json() {
    Transaction& sqlca = host.sqlca;
    // Read once, so that the document's time and the year of the trend come from the same moment
    // even around midnight.
    const QDateTime now = host.now();
    const DocumentTotals orders = document_totals(sqlca, "order", view_.period);
    const DocumentTotals orders_before = document_totals(sqlca, "order", view_.period_before);
    const Trade sales = trade_of(sqlca, selling, view_.period);
    const Decimal sales_before = document_totals(sqlca, "sale", view_.period_before).total;
    const auto money = [this](Decimal amount) { return format(amount, host.gs_totalnum); };

    n_json json = start_document(now);
    // Tiles with a fourth value compare the period with the one before it. The pending two are
    // given no comparison.
    write_kpis(json, {{"newOrders", orders.count.to_string(), "#4f7cff", change_of(orders.count, orders_before.count)},
                      {"orderAmount", money(orders.total), "#06b6d4", change_of(orders.total, orders_before.total)},
                      {"pendingOut", count_open_order_lines(sqlca, view_.period).to_string(), "#f59e0b"},
                      {"salesAmount", money(sales.gross.total), "#22c55e", change_of(sales.gross.total, sales_before)},
                      {"pendingCollect", money(sales.gross.outstanding), "#8b5cf6"}});
    write_rings(json, sales);

    json.of_obj_start("ranks");
    write_net_ranking(json, "salesman", sqlca.select(top_salesmen(view_.period)));
    write_net_ranking(json, "product", sqlca.select(top_sold_products(view_.period)));
    json.of_obj_end();

    // The trend covers the current calendar year, whatever period the user has chosen for the
    // tiles and rankings.
    write_trends(json, {{"sales", monthly_net_totals(sqlca, selling, now.date().year())}});
    return end_document(json, "table", of_build_table());
}

QString w_view_sale_echarts::of_build_table() const {
    QStringList rows;
    // The limit holds for the table alone: with 350 open lines in the period the "pendingOut" tile
    // says 350, while at most 200 rows are listed here.
    for (const OpenOrderLine& line : open_order_lines(host.sqlca, 200, OrderAge::newest_first, view_.options))
        rows << row_of(line);
    // Without open lines this is "[]", still a valid array for the document.
    return '[' + rows.join(',') + ']';
}

void w_view_sale_echarts::uf_init() {
    view_.follow(user_settings({SettingsColumns::sales}), host.f_getdate());
}

// WebSheet::answer follows the settings again only if this gives "OK"; after another answer the
// page stays as it is.
QString w_view_sale_echarts::ask_settings() {
    return w_dashpanel_date(host, this).respond();
}

} // namespace dashboard
