#pragma once

#include "platform/canvas.h"
#include "platform/datastore.h"

namespace dashboard {

extern const CanvasTemplate d_view_sale;
/// The open order lines.
extern const DataObject d_view_order;
/// The five products with the largest quantity sold.
extern const DataObject d_chart_product;

} // namespace dashboard
