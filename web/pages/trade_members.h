#pragma once

#include "figures/trade.h"
#include "web/pages/document.h"

namespace dashboard {

// The members that the executive and the sales document share.

/// Against a figure that is not above 0 there is no change.
Change change_of(Decimal figure, Decimal before);

/// Writes "rings": the net margin and the collected share of the gross sales, in whole percent.
void write_rings(n_json& json, const Trade& sales);

/// Writes rows of a name, a gross sum and its returns as a ranking of the net sums, in the order of the rows.
void write_net_ranking(n_json& json, const QString& key, Rows ranking);

/// Writes "trends": the names of the months, and these series rounded to whole units.
void write_trends(n_json& json, const std::vector<std::pair<QString, Monthly>>& series);

} // namespace dashboard
