/*
 * Assembles the warehouse page's document: counters, stock shares, monthly trends, rankings and
 * two tables. The lines to receive and to issue are read first through latest_lines, because their
 * number feeds the tiles at the top and their contents the tables at the end. write_line serves
 * both tables and relies on the column order of the two selects in of_build_json. The user's
 * settings affect only the stock shares, through categories_.
 */
#include "web/pages/w_view_store_echarts.h"

#include "boards/warehouse/w_dashpanel_date_store.h"
#include "figures/progress.h"
#include "figures/ranking.h"
#include "figures/warehouse.h"
#include "platform/text.h"
#include "web/pages/document.h"

namespace dashboard {
namespace {

/// The lines of a list, as `line`, latest first. Each has the given texts, and then `p_qty` and `p_outed`.
Rows latest_lines(Transaction& sqlca, const Sql& texts, const Sql& source, const Sql& date, const Sql& number) {
    // The keys after the date settle ties, so lines of the same day keep their order from one
    // refresh to the next. The two quantities must stay last, since write_line finds them from the
    // end of the row.
    return sqlca.select({"select ?, line.p_qty, line.p_outed from ? order by ?, ?, ?, ?, ?", texts, source,
                         descending(date), number, ascending("line.p_id"), ascending("line.p_qty"),
                         ascending("line.p_outed")});
}

/// Writes a line's first texts, then its quantity, what is done and the rest, as whole numbers. Answers its progress.
int write_line(n_json& json, const Row& line, const QStringList& text_keys, const QString& quantity_key,
               const QString& rest_key) {
    // Counting from the end suits both lists: a purchase row has 10 columns and a material row 11,
    // as the latter carries p_orderid between its texts and quantities.
    const Decimal p_qty = line.end()[-2].or_zero(), p_outed = line.back().or_zero();
    for (qsizetype i = 0; i < text_keys.size(); ++i) json.of_key(text_keys[i], line[i].text());
    json.of_key(quantity_key, p_qty.round().to_string());
    json.of_key("pOuted", p_outed.round().to_string());
    // The rest is rounded after subtracting, so the three figures need not add up: 10.6 ordered
    // and 3.3 done show as 11, 3 and 7. The progress likewise uses the unrounded quantities.
    json.of_key(rest_key, (p_qty - p_outed).round().to_string());
    return progress(p_outed, p_qty);
}

QString of_build_table(const Rows& to_receive, const Rows& to_issue) {
    // Both key lists follow the order of the columns selected in of_build_json. A column inserted
    // there without its key here would put later values under the wrong names.
    const QStringList purchase_keys{"billNo",      "pzh",         "supplier", "deliveryDate",
                                    "productCode", "productName", "spec",     "color"};
    const QStringList material_keys{"taskNo", "billDate", "productCode", "productName",
                                    "pInt",   "spec",     "color",       "brand"};
    n_json ln_t;
    ln_t.of_reset();
    ln_t.of_arr_start("left");
    for (const Row& line : to_receive) {
        ln_t.of_arr_obj_start();
        const int percent = write_line(ln_t, line, purchase_keys, "pQty", "pNotout");
        ln_t.of_key("pPercent", QString::number(percent));
        ln_t.of_arr_obj_end();
    }
    ln_t.of_arr_end();
    ln_t.of_arr_start("right");
    for (const Row& line : to_issue) {
        ln_t.of_arr_obj_start();
        const int percent = write_line(ln_t, line, material_keys, "applyQty", "pendingQty");
        // The ninth text, p_orderid, has no entry in material_keys and is read at the index just
        // past them.
        ln_t.of_key("orderId", line[material_keys.size()].text());
        ln_t.of_key("pPercent", QString::number(percent));
        ln_t.of_arr_obj_end();
    }
    ln_t.of_arr_end();
    return ln_t.of_done();
}

/// Without a category of some value the member is left out.
void write_inventory_share(n_json& json, std::vector<CategoryStock> stock) {
    // A missing total counts as 0 and is dropped here, which is what allows the loop below to
    // dereference `total` without a check. A total of 0.3 stays and is written as 0.
    std::erase_if(stock, [](const CategoryStock& category) { return category.total.value_or(0) <= 0; });
    if (stock.empty()) return;
    json.of_arr_start("inventoryShare");
    for (const CategoryStock& category : stock) {
        json.of_arr_obj_start();
        // A category with an empty p_sort is named by `chosen` instead, so that its share is not
        // left without a label.
        json.of_key("name", category.p_sort.isEmpty() ? category.chosen : category.p_sort);
        json.of_key("value", category.total->round().to_string());
        json.of_arr_obj_end();
    }
    json.of_arr_end();
}

/// Unlike top_products(), this counts a line once for each document that bears its number.
Rows most_moved(Transaction& sqlca, const QString& type, const Period& period) {
    // The join is on the number alone: a line of 20 pieces whose number two matching documents
    // bear adds 40 to its product's sum. The five largest sums are kept.
    return sqlca.select(
        top_sums(5, "line.p_name", "line.p_qty",
                 {"main join main_product line on line.num = main.num where ?", confirmed(type, period)}));
}

} // namespace

w_view_store_echarts::w_view_store_echarts(Host& host, QWidget* parent)
    : WebSheet(host, "仓库看板", "view\\store.html", parent) {}

QString w_view_store_echarts::of_build_json() {
    Transaction& sqlca = host.sqlca;
    // A named local, so it lasts until the function returns and spans all the queries below.
    const MappedReading mapped(sqlca); // the open lines and the rankings each go through all years
    const WarehouseCounters counters = warehouse_counters(sqlca);
    const Rows to_receive = latest_lines(sqlca,
                                         R"(main.num, main.pzh, main.company, main.paydate,
                                            line.p_code, line.p_name, line.p_size, line.p_color)",
                                         undelivered_lines("buy"), "main.paydate", "main.num");
    const Rows to_issue = latest_lines(sqlca,
                                       R"(material_plan.num, material_plan.mdate, line.p_id, line.p_name, line.p_int,
                                          line.p_size, line.p_color, line.p_brand, line.p_orderid)",
                                       unissued_lines(), "material_plan.mdate", "material_plan.num");

    n_json json = start_document(host.now());
    // The first two tiles count the very rows listed in the tables, so they agree with them. The
    // `up` values are fixed per tile and not worked out from an earlier period.
    write_kpis(json, {{"pendingReceipt", QString::number(to_receive.size()), "#4f7cff", Change{.up = true}},
                      {"pendingPicking", QString::number(to_issue.size()), "#06b6d4", Change{.up = true}},
                      {"pendingCompletion", counters.to_complete.to_string(), "#f59e0b", Change{.up = true}},
                      {"pendingShipment", counters.to_ship.to_string(), "#22c55e", Change{.up = false}},
                      {"pendingReturn", counters.to_return.to_string(), "#8b5cf6", Change{.up = true}},
                      {"stockWarning", counters.stock_warnings.to_string(), "#ef4444", Change{.up = false}}});

    // The object is opened and closed here, so "charts" is present, if empty, even when no
    // category has stock.
    json.of_obj_start("charts");
    write_inventory_share(json, stock_by_category(sqlca, categories_));
    json.of_obj_end();

    const int year = year_of(host.f_getdate());
    json.of_obj_start("trends");
    write_months(json, "monthlyIssue", monthly_quantities(sqlca, year, "kcout"));
    write_months(json, "monthlyPurchase", monthly_quantities(sqlca, year, "buyin"));
    json.of_obj_end();

    // The rankings run from a fixed early date up to today, whereas the trends above cover a
    // single year. Their figures are therefore not comparable.
    const Period so_far{"2000-01-01", date_text(host.now().date())};
    json.of_obj_start("ranks");
    write_ranking(json, "issueRank", most_moved(sqlca, "kcout", so_far));
    write_ranking(json, "purchaseRank", most_moved(sqlca, "buyin", so_far));
    json.of_obj_end();

    return end_document(json, "tables", of_build_table(to_receive, to_issue));
}

void w_view_store_echarts::uf_init() {
    // If no settings are found, categories_ keeps what it held, which is an empty list at first.
    // Otherwise the stored text is split at semicolons and replaces the former choice.
    if (const auto settings = user_settings({SettingsColumns::warehouse}))
        categories_ = f_splite(settings->storesort, ';');
}

QString w_view_store_echarts::ask_settings() {
    return w_dashpanel_date_store(host, this).respond();
}

} // namespace dashboard
