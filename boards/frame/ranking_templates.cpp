/*
 * Wraps a query over a period as a data object and retrieves it for given dates. The period
 * travels as a list of two strings, start first, and the template's query builds a Period from
 * them again, so both functions must keep that order.
 */
#include "boards/frame/ranking_templates.h"

#include "figures/trade.h"

namespace dashboard {

DataObject ranking_template(const QString& name, const QString& name_column, const QString& amount_column,
                            std::function<Sql(const Period&)> query) {
    // The order of the columns matters: show_ranking reads the name from column 0 and the amount
    // from column 1, whereas `returned` is looked up by name.
    return {.name = name,
            .columns = {{name_column}, {amount_column, Column::number}, {"returned", Column::number}},
            .query = [query](const QStringList& dates) {
                // value() gives an empty string for a date that is not in the list, where indexing
                // would be out of range.
                return query({dates.value(0), dates.value(1)});
            }};
}

datastore retrieve_ranking(Transaction& sqlca, const DataObject& ranking, const Period& period) {
    datastore rows{ranking};
    rows.Retrieve(sqlca, {period.start, period.end});
    return rows;
}

const DataObject d_chart_customer = ranking_template(
    "d_chart_customer", "customer", "total", [](const Period& period) { return top_partners(selling, period); });

} // namespace dashboard
