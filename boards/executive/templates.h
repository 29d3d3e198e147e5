#pragma once

#include "platform/canvas.h"
#include "platform/datastore.h"

namespace dashboard {

extern const CanvasTemplate d_view_boss;
/// The five suppliers with the largest receipts.
extern const DataObject d_chart_supplier;

} // namespace dashboard
