/*
 * Builds the document that the production pages have in common. of_build_json() writes the
 * headline figures, then the charts, and finally attaches the lists, which a derived page supplies
 * through of_build_table(). The queries run while the document is being written, so their order
 * here is the order of the members.
 */
#include "web/pages/production_page.h"

#include "boards/production/w_dashpanel_date_make.h"
#include "figures/production.h"
#include "web/pages/document.h"

namespace dashboard {
namespace {

std::vector<Kpi> kpis_of(const ProductionFigures& figures) {
    const auto quantity = [](Decimal value) { return format(value, u"#,##0.##"); };
    // Nothing is compared here: the change keeps its default text "0.0%", and just the direction
    // is set.
    return {{"todayOutput", quantity(figures.received), "#4f7cff", Change{.up = true}},
            {"todayReport", quantity(figures.reported), "#06b6d4", Change{.up = true}},
            {"todayScrap", quantity(figures.scrapped), "#f59e0b", Change{.up = false}},
            {"wipProduct", quantity(figures.products_in_process), "#22c55e", Change{.up = true}},
            {"wipProcess", quantity(figures.stages_in_process), "#8b5cf6", Change{.up = true}},
            {"overdueProduct", figures.overdue_orders.to_string(), "#ef4444", Change{.up = true}}};
}

void write_rate(n_json& json, const QString& key, const Completion& completion) {
    json.of_obj_start(key);
    // Rounding the share to four places leaves two for the percentage: 0.987654 becomes 0.9877 and
    // then 98.77. It is written as a quoted text.
    json.of_key("value", (completion.share().round(4) * 100).to_string());
    json.of_obj_end();
}

// The two arrays belong together by position, so both loops must run over the same days in the
// same order.
void write_week(n_json& json, const QString& key, const std::vector<DailyOutput>& week) {
    json.of_obj_start(key);
    json.of_arr_start("categories");
    for (const DailyOutput& output : week) json.of_arr_val(output.day);
    json.of_arr_end();
    json.of_arr_start("values");
    for (const DailyOutput& output : week) json.of_arr_val(output.quantity);
    json.of_arr_end();
    json.of_obj_end();
}

} // namespace

QString ProductionPage::of_build_json() {
    Transaction& sqlca = host.sqlca;
    const QString today = host.f_getdate();
    // The rates and the ranking cover this whole span, while the weekly output goes by today and
    // the monthly output by today's year.
    const Period so_far{"2000-01-01", today};

    n_json json = start_document(host.now());
    write_kpis(json, kpis_of(production_figures(sqlca, today, so_far)));

    json.of_obj_start("charts");
    write_rate(json, "planFinishRate", plan_completion(sqlca, so_far));
    write_rate(json, "yieldRate", stage_yield(sqlca, so_far));
    write_week(json, "annualOutput", weekly_output(sqlca, today));
    write_months(json, "monthlyOutput", monthly_output(sqlca, year_of(today)));
    write_ranking(json, "reportRank", sqlca.select(top_reporters(so_far)));
    // "charts" must be closed before end_document(), which adds its member at the outermost level.
    json.of_obj_end();

    return end_document(json, "tables", of_build_table());
}

QString ProductionPage::ask_settings() {
    return w_dashpanel_date_make(host, this).respond();
}

} // namespace dashboard
