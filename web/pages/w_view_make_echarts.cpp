/*
 * Supplies the two lists of the production page, open stages on the left and open plan lines on
 * the right. Both go through write_lines(), which turns query rows into JSON objects by position.
 */
#include "web/pages/w_view_make_echarts.h"

#include "figures/production.h"
#include "figures/progress.h"
#include "web/n_json.h"

namespace dashboard {
namespace {

/// Writes lines that consist of texts, a quantity, and the parts of it that count as done.
void write_lines(n_json& json, const QString& key, const Rows& lines, const QStringList& text_keys,
                 const QStringList& done_keys) {
    json.of_arr_start(key);
    for (const Row& line : lines) {
        // Moves through the row column by column, so the query must deliver the texts, the
        // quantity and the done parts in the order of the keys.
        auto column = line.begin();
        const auto write_quantity = [&](const QString& quantity_key) {
            const Decimal quantity = (column++)->or_zero();
            json.of_key(quantity_key, quantity.round().to_string());
            // Returns the exact quantity although a rounded one was written, so rounding does not
            // distort the progress.
            return quantity;
        };

        json.of_arr_obj_start();
        for (const QString& text_key : text_keys) json.of_key(text_key, (column++)->text());
        const Decimal p_qty = write_quantity("pQty");
        Decimal done;
        // Bad pieces count as done in the left list: 6 completed and 1 bad of 10 make 7 of 10.
        for (const QString& done_key : done_keys) done += write_quantity(done_key);
        json.of_key("pPercent", QString::number(progress(done, p_qty)));
        json.of_arr_obj_end();
    }
    json.of_arr_end();
}

} // namespace

w_view_make_echarts::w_view_make_echarts(Host& host, QWidget* parent)
    : ProductionPage(host, "生产看板", "view\\make.html", parent) {}

QString w_view_make_echarts::of_build_table() {
    // A writer of its own, because end_document() inserts the lists as one finished text.
    n_json ln_t;
    ln_t.of_reset();
    write_lines(ln_t, "left", host.sqlca.select(open_stages()),
                {"taskNo", "customer", "pzh", "orderId", "productName", "workstage"}, {"completedQty", "badQty"});
    write_lines(
        ln_t, "right", host.sqlca.select(open_plan_lines()),
        {"planNo", "customer", "pzh", "productCode", "productName", "unit", "color", "spec", "brand", "orderId"},
        {"pOuted"});
    return ln_t.of_done();
}

} // namespace dashboard
