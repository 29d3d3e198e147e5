#pragma once

#include "figures/period.h"
#include "platform/datastore.h"

namespace dashboard {

/// The template of a ranking: a name, an amount and, if the query gives it, what was `returned`. It is retrieved
/// with `as_datestart` and `as_dateend`.
DataObject ranking_template(const QString& name, const QString& name_column, const QString& amount_column,
                            std::function<Sql(const Period&)> query);

/// Retrieves a ranking for a period.
datastore retrieve_ranking(Transaction& sqlca, const DataObject& ranking, const Period& period);

/// The five customers with the largest sales.
extern const DataObject d_chart_customer;

} // namespace dashboard
