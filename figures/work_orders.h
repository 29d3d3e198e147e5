#pragma once

#include "platform/transaction.h"

namespace dashboard {

/// The condition for a confirmed work order that is not finished, on `make_task` under its own name.
Sql open_work_order();

/// The latest open work orders that other work orders name as their parent, newest number first.
QStringList open_parent_orders(Transaction& sqlca);

/// Whether a work order has this number, with or without parts.
bool has_work_order(Transaction& sqlca, const QString& num);

} // namespace dashboard
