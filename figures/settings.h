#pragma once

#include "platform/transaction.h"

namespace dashboard {

/// A user's row of `dashpanel`. Each dialog writes only its own columns, so any of them may be null.
struct Settings {
    Text saledate, buypercent, makeplan, planwf;
    Text bossdate;
    Number saletarget, profittarget, buytarget; ///< Whole numbers, in 万元.
    Text storedate, storesort;
    Text makedate;
    Text defaultpage;
};

/// Nothing when the user has no row.
std::optional<Settings> read_settings(Transaction& sqlca, const QString& user);

struct Assignment {
    Sql column;
    Value value;
};

/// Updates the user's row, or inserts it, and commits. A failure is rolled back before it is thrown on.
void save_settings(Transaction& sqlca, const QString& user, const std::vector<Assignment>& assignments);

} // namespace dashboard
