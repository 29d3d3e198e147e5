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

/// How a figure compares with an earlier period. Pages that compare nothing send the default.
struct Change {
    QString delta = "0.0%";
    bool up = true;
};

/// A headline figure.
struct Kpi {
    QString key, value, color;
    std::optional<Change> change;
};

void write_kpis(n_json& json, const std::vector<Kpi>& kpis);

/// Writes "1月" to "12月" as the array `key`.
void write_month_names(n_json& json, const QString& key);

/// Writes the months' names as "categories" and their "values" as the object `key`.
void write_months(n_json& json, const QString& key, const Monthly& sums);

/// Writes rows of a name and an amount as the object `key`: five "names" and five rounded "values", padded with ""
/// and 0.
void write_ranking(n_json& json, const QString& key, Rows ranking);

} // namespace dashboard
