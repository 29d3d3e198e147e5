#pragma once

#include "figures/monthly.h"

namespace dashboard {

/// The headline figures of the production dashboards; 0 where there is nothing to add.
struct ProductionFigures {
    Decimal received, reported, scrapped; ///< Today.
    /// What the open plan lines and the open stages of the period have not yet completed. Closed and scrapped
    /// quantities are not deducted.
    Decimal products_in_process, stages_in_process;
    Decimal overdue_orders; ///< Of any date. An empty finish date counts, a null one does not.
};

ProductionFigures production_figures(Transaction& sqlca, const QString& today, const Period& period);

/// A planned quantity, and how much of it is done.
struct Completion {
    Decimal planned, done;

    /// It may exceed 1, and is 1 when nothing was planned.
    Decimal share() const { return planned > 0 ? done / planned : 1; }
};

/// Of the period's plans, finished or not.
Completion plan_completion(Transaction& sqlca, const Period& period);
/// Of the stages of the period's finished work orders.
Completion stage_yield(Transaction& sqlca, const Period& period);

struct DailyOutput {
    QString day; ///< "mm-dd"
    Number quantity;
};

/// The production receipts of the seven days that end today.
std::vector<DailyOutput> weekly_output(Transaction& sqlca, const QString& today);
Monthly monthly_output(Transaction& sqlca, int year);

/// The query for the five persons with the largest reported quantity.
Sql top_reporters(const Period& period);

// The queries for up to 200 open lines of any date.

/// By work order and sequence: num, customer, pzh, orderid, p_name, workstage, p_qty, p_yjgqty, p_badqty
Sql open_stages();
/// In no order: num, customer, pzh, p_id, p_name, p_int, p_color, p_size, p_brand, p_orderid, p_qty, p_outed
Sql open_plan_lines();

} // namespace dashboard
