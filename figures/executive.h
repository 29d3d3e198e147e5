#pragma once

#include "figures/settings.h"
#include "figures/trade.h"

#include <QDate>

namespace dashboard {

/// What the executive dashboards take from the user's settings.
struct ExecutiveView {
    Text bossdate;
    Period period;
    Number saletarget = 0, profittarget = 0, buytarget = 0; ///< In 万元.

    /// "按月" is the month so far and "按年" the year so far. With nothing stored it is the year up to the 9th of a
    /// month and the month from the 10th on; any other text leaves the period as it is. Without a row, the kind and the
    /// targets stay as they were.
    void follow(const std::optional<Settings>& settings, const QString& today);
};

/// How much of a target in 万元 an amount has reached: at most 1, and 0 without a target.
Decimal target_share(Decimal amount, const Number& target);

/// Of all dates.
struct Balances {
    Decimal receivable, payable;
};

Balances balances(Transaction& sqlca);

/// A month without expenses is 0.
Monthly monthly_expenses(Transaction& sqlca, int year);

/// The stock on hand of the products that are not discontinued.
struct Inventory {
    Decimal value;
    Decimal turnover_days;  ///< Of the whole month or year, even when only a part of it has passed.
    Decimal sluggish_value; ///< Neither sold nor issued in the last 90 days.
    Decimal products;
};

Inventory inventory(Transaction& sqlca, const ExecutiveView& view, QDate today);

} // namespace dashboard
