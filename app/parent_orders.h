#pragma once

#include "host/host.h"

namespace dashboard {

/// Asks for the parent order that an assembly sheet is to show, offering the open ones with `preselected` chosen; the
/// user may type another. A number that names no work order is warned of and asked for again. Nothing when the user
/// cancels.
std::optional<QString> ask_parent_order(Host& host, QWidget* parent, const QString& preselected);

/// Whether a work order has this number. A number that cannot be looked up passes, since the sheet's own load then
/// says what is wrong.
bool names_work_order(Transaction& sqlca, const QString& number);

} // namespace dashboard
