#pragma once

#include "boards/production/w_dashpanel_date_make.h"

namespace dashboard {

/// The settings of the task boards. Only the default page can be chosen; the period is written back unseen.
class w_dashpanel_date_make_task : public MakeDateDialog {
    Q_OBJECT

public:
    w_dashpanel_date_make_task(Host& host, QWidget* parent);
};

} // namespace dashboard
