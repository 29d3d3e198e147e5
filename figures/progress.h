#pragma once

#include "platform/value.h"

namespace dashboard {

/// The percentage of a list's progress cell, 0 to 99. It is rounded up, and a finished line still shows 99.
int progress(Decimal done, Decimal quantity);

/// The cell text that the host's list draws as a bar; empty for 0.
QString progress_cell(int percent);

} // namespace dashboard
