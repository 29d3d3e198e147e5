/*
 * Gives SQLite a sum() that adds decimals, also over moving windows. Each step updates a state
 * that SQLite allocates per sum, and finish() hands back a float. A total that the float cannot
 * reproduce is kept in too_long_, where decimal_of() finds it until end_statement() clears the
 * map.
 */
#include "platform/exact_sum.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <stdexcept>

namespace dashboard {
namespace {

/// SQLite's zeroed state of one sum. It is aligned to 8 bytes only, so the total is copied in and out.
class RunningSum {
public:
    Decimal total() const { return std::bit_cast<Decimal>(total_); }
    // No terms, or all taken out again, means NULL rather than zero.
    bool is_null() const { return terms_ == 0; }

    void add(Decimal term, int sign) {
        // If this overflows and throws, neither the total nor the count has changed.
        total_ = std::bit_cast<Bytes>(sign > 0 ? total() + term : total() - term);
        terms_ += sign;
    }

private:
    using Bytes = std::array<std::byte, sizeof(Decimal)>;
    Bytes total_;
    qint64 terms_;
};

RunningSum* running_sum(sqlite3_context* context) {
    return static_cast<RunningSum*>(sqlite3_aggregate_context(context, sizeof(RunningSum)));
}

/// A window that moves on takes its terms out again.
template <int sign>
void step(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int type = sqlite3_value_type(arguments[0]);
    // Skipped on the way in and on the way out, so the count stays right.
    if (type == SQLITE_NULL) return;
    RunningSum* sum = running_sum(context);
    if (!sum) return sqlite3_result_error_nomem(context);
    try {
        sum->add(type == SQLITE_INTEGER ? Decimal{sqlite3_value_int64(arguments[0])}
                                        : Decimal::from_double(sqlite3_value_double(arguments[0])),
                 sign);
    } catch (const std::overflow_error& error) {
        // The exception has to stop here, since the caller is SQLite's C code.
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

bool ExactSum::install(sqlite3* connection) {
    // finish() serves for both the final and the current value, as it leaves the state unchanged.
    return sqlite3_create_window_function(connection, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                          this, step<+1>, finish, finish, step<-1>, nullptr) == SQLITE_OK;
}

Decimal ExactSum::decimal_of(double result) const {
    const auto sum = too_long_.find(result);
    return sum != too_long_.end() ? sum->second : Decimal::from_double(result);
}

void ExactSum::finish(sqlite3_context* context) {
    const RunningSum* sum = running_sum(context);
    if (!sum || sum->is_null()) return sqlite3_result_null(context);
    const Decimal total = sum->total();
    const double result = total.to_double();
    if (Decimal::from_double(result) != total)
        static_cast<ExactSum*>(sqlite3_user_data(context))->too_long_[result] = total;
    sqlite3_result_double(context, result);
}

} // namespace dashboard
