#pragma once

#include "figures/period.h"
#include "platform/transaction.h"

#include <array>

namespace dashboard {

/// A sum for each month from January on; null where there was nothing to add.
using Monthly = std::array<Number, 12>;

/// Adds a number to a sum the way SQL does: nulls do not count, and a sum of nothing is null.
void add_to(Number& sum, const Number& term);

/// Sums `amount` by the month of `date`, in one statement. `source` is the rest of it, "main where type = 'sale'".
Monthly monthly_sums(Transaction& sqlca, int year, const Sql& amount, const Sql& date, const Sql& source);

} // namespace dashboard
