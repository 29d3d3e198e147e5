#pragma once

#include "figures/period.h"

namespace dashboard {

/// The condition for the confirmed documents of one type in `main`, for all dates or in a period.
Sql confirmed(const QString& type);
Sql confirmed(const QString& type, const Period& period);

/// The query for the `count` groups with the largest sums, largest first, in the columns `name` and `amount`.
/// `source` is what follows "from". Equal sums stand in the order of their names.
Sql top_sums(int count, const Sql& name, const Sql& amount, const Sql& source);

/// The five customers, or suppliers, with the largest total of one type of document.
Sql top_partners(const QString& type, const Period& period);

/// The five product names with the largest quantity on one type of document.
Sql top_products(const QString& type, const Period& period);

} // namespace dashboard
