#pragma once

#include "figures/period.h"

namespace dashboard {

/// The condition for the confirmed documents of one type in `main`, for all dates or in a period.
Sql confirmed(const QString& type);
Sql confirmed(const QString& type, const Period& period);

/// A subquery for the `count` groups with the largest sums, in the columns `name`, `amount` and `place`. `source` is
/// what follows "from". Equal sums are placed in the order of their names.
Sql ranked_sums(int count, const Sql& name, const Sql& amount, const Sql& source);
/// The query for their names and amounts, largest first.
Sql top_sums(int count, const Sql& name, const Sql& amount, const Sql& source);

/// The five product names with the largest quantity on one type of document.
Sql top_products(const QString& type, const Period& period);

} // namespace dashboard
