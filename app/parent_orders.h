#pragma once

#include "host/host.h"

namespace dashboard {

/// The latest open work orders that other work orders name as their parent, newest number first. Throws SqlError.
QStringList open_parent_orders(Transaction& sqlca);

/// Asks for the parent order that an assembly sheet is to show, offering the open ones; the user may type another.
/// Nothing when the user cancels.
std::optional<QString> ask_parent_order(Host& host, QWidget* parent);

} // namespace dashboard
