#pragma once

#include "figures/monthly.h"
#include "web/n_json.h"

#include <QDateTime>

namespace dashboard {

// The pieces that the pages' documents have in common.

/// A writer that has begun a document with its member "updated".
n_json start_document(const QDateTime& now);
/// Ends a document with the member `key`, whose value is the finished JSON text `lists`.
QString end_document(n_json& json, const QString& key, const QString& lists);

/// A headline figure.
struct Kpi {
    QString key, value, color;
    bool delta_up = true;
    QString delta = "0.0%";
};

void write_kpis(n_json& json, const std::vector<Kpi>& kpis);

/// Writes "categories", "1月" to "12月", and "values" as the object `key`.
void write_months(n_json& json, const QString& key, const Monthly& sums);

/// Writes rows of a name and an amount as the object `key`: five "names" and five rounded "values", padded with ""
/// and 0.
void write_ranking(n_json& json, const QString& key, Rows ranking);

} // namespace dashboard
