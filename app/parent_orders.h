#pragma once

#include "host/host.h"

namespace dashboard {

/// Asks for the parent order that an assembly sheet is to show, offering the open ones; the user may type another.
/// Nothing when the user cancels.
std::optional<QString> ask_parent_order(Host& host, QWidget* parent);

} // namespace dashboard
