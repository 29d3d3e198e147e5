/*
 * Shows the stock figures in two passes: uf_setdata() draws the charts, uf_setdata_table() fills
 * the counters and the two lists. Both finish reading from the database before they change a
 * chart, a counter or a row. uf_init() supplies what the user has chosen: period_ goes to the two
 * rankings and categories_ to the pie, while the monthly charts follow the year of the host's
 * date.
 */
#include "boards/warehouse/w_view_store.h"

#include "boards/frame/ranking_templates.h"
#include "boards/warehouse/templates.h"
#include "boards/warehouse/w_dashpanel_date_store.h"
#include "chart/series_tables.h"
#include "host/templates.h"

namespace dashboard {

w_view_store::w_view_store(Host& host, QWidget* parent)
    : TwoListSheet(host, "仓库看板", {7890, 2736}, parent),
      dw_1(add_canvas(d_view_store, {23, 16, 7835, 2692})),
      uo_kcrate(add_chart("uo_kcrate", {101, 788, 1202, 776}, "pie", "(单位:元)")),
      uo_monthkcout(add_chart("uo_monthkcout", {1403, 788, 1335, 776}, "line")),
      uo_monthbuy(add_chart("uo_monthbuy", {2830, 788, 1339, 776}, "line")),
      uo_picking(add_chart("uo_picking", {4274, 788, 1234, 776}, "bar", "")),
      uo_buy(add_chart("uo_buy", {5605, 788, 1239, 776}, "bar", "")),
      dw_buynotin(add_list("dw_buynotin", {50, 1628, 4389, 1056}, d_view_buynotin, "采购待入库明细")),
      dw_task(add_list("dw_task", {4462, 1628, 3365, 1056}, d_view_task_picking, "待领料明细")) {
    dw_buynotin->model().set_mask({"main_product_p_qty", "main_product_p_outed", "main_product_p_notout"},
                                  host.gs_qtynum);
    dw_task->model().set_mask({"material_plan_product_p_qty", "material_plan_product_p_outed", "p_notout"},
                              host.gs_qtynum);
    attach_lists(dw_buynotin, dw_task);
}

void w_view_store::uf_init() {
    const auto settings = user_settings({SettingsColumns::warehouse});
    // Without settings a null text goes in; where no period comes out, period_ keeps its value.
    // Without settings categories_ is kept as well.
    period_ = period_of(settings ? settings->storedate : Text(), host.f_getdate()).value_or(period_);
    if (settings) categories_ = f_splite(settings->storesort, ';');
}

void w_view_store::uf_setdata() {
    const WaitTip tip(host, "数据加载中...");
    const int year = year_of(host.f_getdate());
    // All five results are read before the first chart changes, so a query that throws cannot
    // leave new charts beside old ones.
    const std::vector<CategoryStock> stock = stock_by_category(host.sqlca, categories_, pie_slices);
    const Monthly issued = monthly_quantities(host.sqlca, year, "kcout");
    const Monthly received = monthly_quantities(host.sqlca, year, "buyin");
    const datastore dw_picking = retrieve_ranking(host.sqlca, d_chart_picking, period_);
    const datastore dw_buy = retrieve_ranking(host.sqlca, d_chart_buy5, period_);

    // A palette holds for the charts drawn after it: 2 serves both the pie and the issued
    // quantities, so moving a chart across one of these calls changes its colours.
    use_palette(2);
    show_stock(stock);
    show_months(*uo_monthkcout, issued);
    use_palette(10);
    show_months(*uo_monthbuy, received);
    use_palette(8);
    show_ranking(*uo_picking, dw_picking);
    use_palette(2);
    show_ranking(*uo_buy, dw_buy);
}

void w_view_store::uf_setdata_table() {
    const WaitTip tip(host, "正在加载数据...");
    const WarehouseCounters counters = warehouse_counters(host.sqlca);
    tip.show("数据处理中...");
    datastore to_receive = retrieve_lines(d_view_buynotin, {"main_product_p_outed"}, "main_product_p_qty");
    datastore to_issue =
        retrieve_lines(d_view_task_picking, {"material_plan_product_p_outed"}, "material_plan_product_p_qty");
    dw_buynotin->model().set_lookup("main_customer", retrieve_lookup(host.sqlca, d_supplierlist_ddlb));

    // The counts are taken here because set_rows() below takes the rows over by move.
    dw_1->set_text("t_buy", QString::number(to_receive.RowCount()));
    dw_1->set_text("t_kcout", QString::number(to_issue.RowCount()));
    dw_1->set_text("t_taskin", counters.to_complete.to_string());
    dw_1->set_text("t_ordernotout", counters.to_ship.to_string());
    dw_1->set_text("t_kcback", counters.to_return.to_string());
    dw_1->set_text("t_kcyj", counters.stock_warnings.to_string());
    dw_buynotin->model().set_rows(std::move(to_receive));
    dw_task->model().set_rows(std::move(to_issue));
}

QString w_view_store::ask_settings() {
    return w_dashpanel_date_store(host, this).respond();
}

void w_view_store::show_stock(const std::vector<CategoryStock>& stock) {
    const std::array tables{&d_chart_1, &d_chart_2, &d_chart_3, &d_chart_4, &d_chart_5};
    // The table is picked by the number of slices: three categories use tables[2], and seven are
    // cut to five.
    const int slices = int(std::min(stock.size(), tables.size()));

    // A table without a row empties the pie.
    datastore ids{*tables[std::max(slices - 1, 0)]};
    // With no stock, slices is 0 and the max() above keeps the index from becoming -1.
    if (slices > 0) ids.InsertRow();
    for (int slice = 0; slice < slices; ++slice) {
        // Slice 0 goes to column 1, so column 0 is left unset; the header carries the category and
        // the single row its total.
        ids.set_header(slice + 1, stock[slice].chosen);
        ids.SetItem(0, slice + 1, stock[slice].total);
    }
    uo_kcrate->uf_setdata(ids);
    uf_refresh(*uo_kcrate);
}

} // namespace dashboard
