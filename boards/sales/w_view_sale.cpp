/*
 * Fills the sales sheet: five charts, five figures and the list of open orders. `uf_init` puts the
 * user's period and options into `view_`, which the later queries use. `uf_setdata` reads the
 * sales totals into `sales_` for the two rate charts, and `uf_setdata_table` shows two of them
 * again without a new query. It therefore relies on `uf_setdata` having run before it for the same
 * period.
 */
#include "boards/sales/w_view_sale.h"

#include "boards/frame/ranking_templates.h"
#include "boards/sales/templates.h"
#include "boards/sales/w_dashpanel_date.h"
#include "figures/progress.h"

namespace dashboard {

// Charts are placed on the sheet, not on the canvas, so a panel's position has to be shifted by
// the canvas's own 23 and 16. The first panel, at 50 and 604, begins on the sheet at 73 and 620,
// and its chart at 101 and 788 lies inside it.
w_view_sale::w_view_sale(Host& host, QWidget* parent)
    : ClassicSheet(host, "销售看板", {7465, 2736}, parent),
      dw_1(add_canvas(d_view_sale, {23, 16, 7406, 2692})),
      uo_customer(add_chart("uo_customer", {101, 788, 1216, 776}, "bar", "(单位:元)")),
      uo_product(add_chart("uo_product", {1431, 788, 1207, 776}, "bar")),
      uo_month(add_chart("uo_month", {2775, 788, 1490, 776}, "line")),
      uo_profit(add_chart("uo_profit", {4370, 788, 1115, 776}, "percent", "")),
      uo_pay(add_chart("uo_pay", {5605, 788, 1115, 776}, "percent", "")),
      dw_order(add_list("dw_order", {73, 1632, 7319, 1056}, d_view_order, "未交订单明细")) {
    dw_order->model().set_mask({"p_qty", "p_buy", "p_in", "p_outed", "p_storeqty", "p_planqty", "p_wfqty", "p_notout"},
                               host.gs_qtynum);
    inv_resize.of_register(dw_order, 0, 0, 100, 100);
    connect(dw_order, &ListControl::rbuttondown, this, [this](QPoint at) { show_list_menu(at, "ue_dwset"); });
}

void w_view_sale::uf_init() {
    // Comes before the line that forces `production`, so that nothing taken from the user's row
    // can switch it off again.
    view_.follow(user_settings({SettingsColumns::sales}), host.f_getdate());
    view_.options.production = true; // this sheet always shows it
}

void w_view_sale::uf_setdata() {
    const WaitTip tip(host, "数据加载中...");
    const datastore dw_customer = retrieve_ranking(host.sqlca, d_chart_customer, view_.period);
    const datastore dw_product = retrieve_ranking(host.sqlca, d_chart_product, view_.period);
    // The months are those of the current year, even when the chosen period lies elsewhere.
    const Monthly months = monthly_totals(host.sqlca, "sale", year_of(host.f_getdate()));
    sales_ = document_totals(host.sqlca, "sale", view_.period);

    show_ranking(*uo_customer, dw_customer);
    use_palette(8);
    show_ranking(*uo_product, dw_product);
    show_months(*uo_month, months);
    show_rate(*uo_profit, share_of_sales(sales_.profit, sales_.total));
    use_palette(10);
    show_rate(*uo_pay, share_of_sales(sales_.collected, sales_.total));
}

void w_view_sale::uf_setdata_table() {
    const WaitTip tip(host, "正在加载数据...");
    const DocumentTotals orders = document_totals(host.sqlca, "order", view_.period);
    const Decimal lines_to_ship = count_open_order_lines(host.sqlca, view_.period);
    // The tip names the material progress only when the user has switched it on, the same option
    // that `open_order_lines` is given.
    tip.show(view_.options.materials ? "正在计算材料进度..." : "数据处理中...");
    dw_order->model().set_rows(read_open_orders());

    dw_1->set_text("t_neworder", orders.count.to_string());
    // Sums of money are shown without decimals, while the two counts go in as they are.
    dw_1->set_text("t_ordertotal", orders.total.whole().to_string());
    dw_1->set_text("t_ordernotout", lines_to_ship.to_string());
    dw_1->set_text("t_saletotal", sales_.total.whole().to_string());
    dw_1->set_text("t_paytotal", sales_.outstanding.whole().to_string());
}

QString w_view_sale::ask_settings() {
    return w_dashpanel_date(host, this).respond();
}

datastore w_view_sale::read_open_orders() const {
    // With the option off, both material columns show "0" whatever the line holds. The production
    // progress does not pass through here.
    const auto material_cell = [this](int percent) { return view_.options.materials ? progress_cell(percent) : "0"; };
    datastore rows{d_view_order};
    for (const OpenOrderLine& line : open_order_lines(host.sqlca, 100, OrderAge::oldest_first, view_.options)) {
        // Values are matched to columns by place alone, so two neighbours of one type, such as
        // `p_outed` and `p_in`, could be swapped without an error.
        rows.InsertRow({line.num, line.mdate, line.paydate, line.customer, line.pzh, line.p_id, line.p_name,
                        line.p_size, line.p_qty, line.p_buy, line.p_outed, line.p_in, line.p_notout, line.p_storeqty,
                        material_cell(line.p_buyprogress), material_cell(line.p_kcoutprogress),
                        progress_cell(line.p_makeprogress), line.p_planqty, line.p_wfqty});
    }
    return rows;
}

} // namespace dashboard
