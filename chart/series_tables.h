#pragma once

#include "platform/datastore.h"

namespace dashboard {

// The templates of the tables that a chart loads: one row a series, with its name in `legend` and its values in `c1`
// to `cN`. The headers of the value columns label the categories.

extern const DataObject d_chart_1, d_chart_2, d_chart_3, d_chart_4, d_chart_5;
extern const DataObject d_chart_week;
extern const DataObject d_chart_year;

} // namespace dashboard
