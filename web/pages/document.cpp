/*
 * Writes the parts of a JSON document that several pages share. A page calls start_document(),
 * adds its members in the order they shall appear, and may close with end_document() to attach its
 * lists.
 */
#include "web/pages/document.h"

namespace dashboard {

n_json start_document(const QDateTime& now) {
    n_json json;
    json.of_reset();
    json.of_key("updated", now.toString("yyyy-MM-dd HH:mm"));
    return json;
}

QString end_document(n_json& json, const QString& key, const QString& lists) {
    // of_done() adds the closing brace, which is cut off again to make room for one more member:
    // {"a":1} becomes {"a":1, "tables": {}}. The lists go in unescaped, so they must be valid
    // JSON, and nothing may be written to `json` afterwards.
    return json.of_done().chopped(1) + ", \"" + key + "\": " + lists + '}';
}

void write_kpis(n_json& json, const std::vector<Kpi>& kpis) {
    json.of_arr_start("kpis");
    for (const Kpi& kpi : kpis) {
        json.of_arr_obj_start();
        json.of_key("key", kpi.key);
        json.of_key("value", kpi.value);
        if (kpi.change) {
            json.of_key("delta", kpi.change->delta);
            json.of_key_bool("deltaUp", kpi.change->up);
        }
        json.of_key("color", kpi.color);
        json.of_arr_obj_end();
    }
    json.of_arr_end();
}

void write_month_names(n_json& json, const QString& key) {
    json.of_arr_start(key);
    for (int month = 1; month <= 12; ++month) json.of_arr_val(QString("%1月").arg(month));
    json.of_arr_end();
}

void write_months(n_json& json, const QString& key, const Monthly& sums) {
    json.of_obj_start(key);
    write_month_names(json, "categories");
    json.of_arr_start("values");
    for (const Number& sum : sums) json.of_arr_val(sum);
    json.of_arr_end();
    json.of_obj_end();
}

void write_ranking(n_json& json, const QString& key, Rows ranking) {
    // Cuts a longer ranking to five places and fills a shorter one with rows of two nulls, which
    // are written as "" and 0.
    ranking.resize(5, Row(2));
    json.of_obj_start(key);
    json.of_arr_start("names");
    for (const Row& place : ranking) json.of_arr_val(place[0].text());
    json.of_arr_end();
    json.of_arr_start("values");
    for (const Row& place : ranking) json.of_arr_val(place[1].or_zero().round());
    json.of_arr_end();
    json.of_obj_end();
}

} // namespace dashboard
