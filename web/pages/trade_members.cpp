/*
 * Computes and writes the rings, changes, net rankings and trends of the trade pages from sums
 * that the caller has already queried.
 */
#include "web/pages/trade_members.h"

namespace dashboard {
namespace {

void write_ring(n_json& json, const QString& key, Decimal part, Decimal whole, const QString& color) {
    json.of_obj_start(key);
    // Without a positive whole there is no share, and 0 is written instead of dividing: 1 of 3
    // gives 33, 1 of 0 gives 0.
    json.of_key("value", whole > 0 ? (part / whole * 100).round() : 0);
    json.of_key("color", color);
    json.of_obj_end();
}

} // namespace

Change change_of(Decimal figure, Decimal before) {
    if (before <= 0) return {};
    const bool up = figure >= before;
    // A fall brings its own minus sign, so just the plus is added: 150 against 100 gives "+50.0%".
    return {(up ? "+" : "") + format((figure - before) / before, u"#0.0%"), up};
}

void write_rings(n_json& json, const Trade& sales) {
    json.of_obj_start("rings");
    write_ring(json, "margin", sales.net_profit(), sales.net_total(), "#22c55e");
    write_ring(json, "return", sales.gross.collected, sales.gross.total, "#4f7cff");
    json.of_obj_end();
}

void write_net_ranking(n_json& json, const QString& key, Rows ranking) {
    // A missing return counts as 0, but a null gross sum stays null. The rows are not sorted
    // again, so 5 less 3 may stand before 3 less 0.
    for (Row& place : ranking)
        if (!place[1].is_null()) place[1] = place[1].or_zero() - place[2].or_zero();
    write_ranking(json, key, std::move(ranking));
}

void write_trends(n_json& json, const std::vector<std::pair<QString, Monthly>>& series) {
    json.of_obj_start("trends");
    write_month_names(json, "months");
    for (const auto& [key, months] : series) {
        json.of_arr_start(key);
        for (const Number& sum : months) json.of_arr_val(sum.value_or(0).round());
        json.of_arr_end();
    }
    json.of_obj_end();
}

} // namespace dashboard
