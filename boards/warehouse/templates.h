#pragma once

#include "platform/canvas.h"
#include "platform/datastore.h"

namespace dashboard {

extern const CanvasTemplate d_view_store;
/// The purchase lines still to be received.
extern const DataObject d_view_buynotin;
/// The material lines still to be issued.
extern const DataObject d_view_task_picking;
/// The five products with the largest quantity issued, and received.
extern const DataObject d_chart_picking, d_chart_buy5;

/// The categories to choose from; with an argument, those whose name contains it.
extern const DataObject d_product_sort_vm;
/// The chosen categories.
extern const DataObject d_product_sort_vm_1;

} // namespace dashboard
