#pragma once

#include "figures/settings.h"
#include "figures/trade.h"

namespace dashboard {

/// A share of the sales to two places. Without sales it is 1.
Decimal share_of_sales(Decimal part, Decimal sales);

/// The lines of the period's unfinished orders that are still to be shipped.
Decimal count_open_order_lines(Transaction& sqlca, const Period& period);

/// Which of the costly columns of the open orders are wanted.
struct OrderOptions {
    bool materials = false; ///< Purchase and issue progress.
    bool production = false;
    bool plan = false;
    bool outsourcing = false;

    /// As the user's settings have them: the production progress goes with the materials'.
    static OrderOptions of(const Settings& settings);
};

/// What the sales dashboards take from the user's settings.
struct SalesView {
    Period period;
    Period period_before; ///< What the page compares the period with.
    OrderOptions options;

    /// Without a row the period is the default one and the options stay as they were; a stored text that is no period
    /// leaves the period as it is.
    void follow(const std::optional<Settings>& settings, const QString& today);
};

/// An order line that is still to be shipped, and how far its supply has come.
struct OpenOrderLine {
    Text num, mdate, paydate, customer, pzh, p_id, p_name, p_size;
    Number p_qty, p_buy, p_outed, p_in, p_notout;
    Number p_storeqty; ///< Null for a product without stock rows.
    /// From 0 to 99; 0 when not asked for.
    int p_buyprogress = 0, p_kcoutprogress = 0, p_makeprogress = 0;
    /// Null without a plan line; 0 when not asked for.
    Number p_planqty, p_wfqty;
};

enum class OrderAge { oldest_first, newest_first };

/// The first `count` open lines of confirmed, unfinished orders of any date.
std::vector<OpenOrderLine> open_order_lines(Transaction& sqlca, int count, OrderAge age, const OrderOptions& options);

} // namespace dashboard
