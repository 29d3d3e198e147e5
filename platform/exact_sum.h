#pragma once

#include "platform/decimal.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_context;

namespace dashboard {

/// Replaces sum() on a SQLite connection. SQLite keeps decimals as floats, and its own sum drifts from about a
/// thousand rows on; this one adds the decimals that they stand for.
class ExactSum {
public:
    /// This object must outlive the connection.
    bool install(sqlite3* connection);

    /// The decimal behind a float that the running statement returned.
    Decimal decimal_of(double result) const;
    void end_statement() { too_long_.clear(); }

private:
    static void finish(sqlite3_context* context);

    /// A sum must stay a number inside SQLite, to be compared and sorted. Those with more digits than a float holds
    /// wait here until the statement returns them.
    std::unordered_map<double, Decimal> too_long_;
};

} // namespace dashboard
