#pragma once

#include "platform/sql.h"

namespace dashboard {

/// A span of days as texts "yyyy-mm-dd", both ends included.
struct Period {
    QString start, end;

    /// The condition that a date column lies in the period.
    Sql covers(const Sql& column) const { return {"? between ? and ?", column, start, end}; }

    bool contains(const QString& date) const { return start <= date && date <= end; }

    bool operator==(const Period&) const = default;
};

extern const Period all_time;

/// The periods that the settings dialogs offer.
extern const QStringList period_names;

/// The days that a stored period name stands for; nothing for a text that is no such name. Without a name the period
/// is the last 30 days up to the 9th of a month, and the month so far from the 10th on.
std::optional<Period> period_of(const Text& name, const QString& today);

// What a period is compared with.

/// From the first of January to the same day, a year earlier.
Period year_before(const Period& period);
/// From the first of the month to the same day, a month earlier.
Period month_before(const Period& period);
/// As many days, ending just before it starts.
Period days_before(const Period& period);

/// Dates are compared as text, so "-31" closes every month.
Period month_of(int year, int month);

int year_of(const QString& date);

} // namespace dashboard
