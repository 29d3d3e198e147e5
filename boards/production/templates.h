#pragma once

#include "platform/canvas.h"
#include "platform/datastore.h"

namespace dashboard {

extern const CanvasTemplate d_view_make;
/// The open stages of work orders.
extern const DataObject d_view_workstage;
/// The open lines of production plans.
extern const DataObject d_view_productplan;
/// The five persons with the largest reported quantity.
extern const DataObject d_chart_workstage_person;

} // namespace dashboard
