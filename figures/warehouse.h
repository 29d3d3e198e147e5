#pragma once

#include "figures/monthly.h"

#include <limits>

namespace dashboard {

// What follows "from" for the open lines of any date, the lines as `line`. Their documents keep their table's name.

/// Lines of `main_product` still to be received ("buy") or shipped ("order"), also of documents marked as finished.
Sql undelivered_lines(const QString& type);
/// Lines of `material_plan_product` still to be issued, of unfinished plans.
Sql unissued_lines();

/// The stock records at or below their warning level.
Decimal count_stock_warnings(Transaction& sqlca);

/// The counters that have no list. The lines to be received and to be issued are counted from their lists.
struct WarehouseCounters {
    Decimal to_complete, to_ship;
    Decimal to_return; ///< Lines issued above their plan, finished or not.
    Decimal stock_warnings;
};

WarehouseCounters warehouse_counters(Transaction& sqlca);

struct CategoryStock {
    QString chosen; ///< The name as the user's settings have it.
    QString p_sort; ///< As the products have it; the database may take different spellings for the same name.
    Number total;
};

/// The stock value of those categories that have a stock record, in the given order: the first `at_most` of them,
/// read in a statement for each 500 categories until there are as many.
std::vector<CategoryStock> stock_by_category(Transaction& sqlca, const QStringList& categories,
                                             std::size_t at_most = std::numeric_limits<std::size_t>::max());

/// The quantity on the confirmed documents of one type in each of some periods, which do not overlap, or in each month;
/// null without any.
std::vector<Number> moved_quantities(Transaction& sqlca, const QString& type, const std::vector<Period>& periods);
Monthly monthly_quantities(Transaction& sqlca, int year, const QString& type);

} // namespace dashboard
