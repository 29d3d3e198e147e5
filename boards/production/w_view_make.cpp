/*
 * Fills the production sheet from the database: five charts, six figures and two progress lists.
 * `uf_init` turns the user's stored setting into `period_`, which both loading methods read, so it
 * has to run before them. `uf_setdata` serves the charts and `uf_setdata_table` the figures and
 * lists; each finishes its queries before it touches a widget. The week and the months go by the
 * current date, whatever period is chosen.
 */
#include "boards/production/w_view_make.h"

#include "boards/frame/ranking_templates.h"
#include "boards/production/templates.h"
#include "boards/production/w_dashpanel_date_make.h"
#include "chart/series_tables.h"

namespace dashboard {

// Members are initialised in the order of their declaration, so the canvas is added before the
// charts and lists that lie over it. Keep that order in the header.
w_view_make::w_view_make(Host& host, QWidget* parent)
    : TwoListSheet(host, "生产看板", {7465, 2736}, parent),
      dw_1(add_canvas(d_view_make, {23, 16, 7406, 2692})),
      uo_7days(add_chart("uo_7days", {87, 788, 1362, 776}, "line", "(单位:元)")),
      uo_month(add_chart("uo_month", {1559, 788, 1353, 776}, "line")),
      uo_personrank(add_chart("uo_personrank", {3017, 788, 1362, 776}, "bar")),
      uo_wgl(add_chart("uo_wgl", {4489, 788, 1115, 776}, "percent", "")),
      uo_lpl(add_chart("uo_lpl", {5728, 796, 1115, 776}, "percent", "")),
      dw_workstage(add_list("dw_workstage", {50, 1628, 4160, 1056}, d_view_workstage, "工序执行进度")),
      dw_task(add_list("dw_task", {4219, 1628, 3191, 1056}, d_view_productplan, "生产计划执行进度")) {
    dw_workstage->model().set_mask(
        {"make_task_workstage_p_qty", "make_task_workstage_p_yjgqty", "make_task_workstage_p_badqty"}, host.gs_qtynum);
    dw_task->model().set_mask({"product_plan_product_p_qty", "product_plan_product_p_outed"}, host.gs_qtynum);
    attach_lists(dw_workstage, dw_task);
}

void w_view_make::uf_init() {
    const Settings settings = user_settings({SettingsColumns::production}).value_or(Settings{});
    // `period_` keeps its value when `period_of` finds no period in the stored text. A user
    // without a row takes the same path with a default `Settings`.
    period_ = period_of(settings.makedate, host.f_getdate()).value_or(period_);
}

void w_view_make::uf_setdata() {
    const WaitTip tip(host, "数据加载中...");
    const QString today = host.f_getdate();
    const std::vector<DailyOutput> week = weekly_output(host.sqlca, today);
    const datastore dw_workstage_person = retrieve_ranking(host.sqlca, d_chart_workstage_person, period_);
    const Monthly months = monthly_output(host.sqlca, year_of(today));
    const Completion plans = plan_completion(host.sqlca, period_);
    const Completion stages = stage_yield(host.sqlca, period_);

    show_week(week);
    // Stands after the week's chart and before the next three, so moving a chart across this line
    // can change its colours.
    use_palette(8);
    show_ranking(*uo_personrank, dw_workstage_person);
    show_months(*uo_month, months);
    show_rate(*uo_wgl, plans.share().round(2));
    use_palette(10);
    show_rate(*uo_lpl, stages.share().round(2));
}

void w_view_make::uf_setdata_table() {
    const WaitTip tip(host, "正在加载数据...");
    const ProductionFigures figures = production_figures(host.sqlca, host.f_getdate(), period_);
    tip.show("数据处理中...");
    // Scrapped pieces count as done: 90 finished and 10 scrapped of 100 go into the progress as
    // 100 of 100.
    datastore stages =
        retrieve_lines(d_view_workstage, {"make_task_workstage_p_yjgqty", "make_task_workstage_p_badqty"},
                       "make_task_workstage_p_qty");
    datastore plan_lines =
        retrieve_lines(d_view_productplan, {"product_plan_product_p_outed"}, "product_plan_product_p_qty");

    dw_1->set_text("t_todayin", format(figures.received, host.gs_qtynum));
    dw_1->set_text("t_workstage", format(figures.reported, host.gs_qtynum));
    dw_1->set_text("t_badqty", format(figures.scrapped, host.gs_qtynum));
    dw_1->set_text("t_productonline", format(figures.products_in_process, host.gs_qtynum));
    dw_1->set_text("t_workstageonline", format(figures.stages_in_process, host.gs_qtynum));
    // This is a count of orders, not a quantity, so the quantity format is not applied.
    dw_1->set_text("t_yuqi", figures.overdue_orders.to_string());
    // The rows are moved into the model, so `stages` must not be read after this.
    dw_workstage->model().set_rows(std::move(stages));
    dw_task->model().set_rows(std::move(plan_lines));
}

QString w_view_make::ask_settings() {
    // The dialog is a temporary that lives until `respond` has returned. Its destructor takes it
    // out of this sheet's children, so the parent does not delete it again.
    return w_dashpanel_date_make(host, this).respond();
}

void w_view_make::show_week(const std::vector<DailyOutput>& week) {
    datastore ids{d_chart_week};
    ids.InsertRow();
    // Counting starts at 1 and leaves column 0 as `InsertRow` made it: the first day goes to
    // column 1, the second to column 2. The template needs a column for each day in `week`.
    for (int column = 1; const auto& [day, quantity] : week) {
        ids.set_header(column, day);
        ids.SetItem(0, column++, quantity);
    }
    uo_7days->uf_setdata(ids);
    uf_refresh(*uo_7days);
}

} // namespace dashboard
