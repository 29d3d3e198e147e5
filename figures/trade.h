#pragma once

#include "figures/monthly.h"

namespace dashboard {

/// The sums of the confirmed documents of one type in a period; 0 where there is nothing to add.
struct DocumentTotals {
    Decimal count, total, profit;
    Decimal collected;   ///< Paid with the document, after it or in advance.
    Decimal outstanding; ///< Still to be collected.
};

DocumentTotals document_totals(Transaction& sqlca, const QString& type, const Period& period);

/// A type of document, and the type of its returns.
struct Flow {
    const char *type, *return_type;
};

constexpr Flow selling{"sale", "saleback"};
constexpr Flow buying{"buyin", "buyback"};

/// The sales, or the purchases, of a period.
struct Trade {
    DocumentTotals gross, returned;

    Decimal net_total() const { return gross.total - returned.total; }
    Decimal net_profit() const { return gross.profit - returned.profit; }
};

Trade trade_of(Transaction& sqlca, Flow flow, const Period& period);

/// The totals of one type of document.
Monthly monthly_totals(Transaction& sqlca, const QString& type, int year);
/// The totals less returns, rounded to whole units. A month without documents is 0.
Monthly monthly_net_totals(Transaction& sqlca, Flow flow, int year);

// Queries for the five largest gross sums, largest first: a name, the gross sum, and the returns under that name.

/// Customers or suppliers.
Sql top_partners(Flow flow, const Period& period);
/// Sales without a salesman do not count.
Sql top_salesmen(const Period& period);
/// By quantity sold. Products are told apart by number and named as the product table names them.
Sql top_sold_products(const Period& period);

} // namespace dashboard
