#pragma once

#include "boards/workorders/task_board.h"

namespace dashboard {

/// The board of the open work orders. It loads as it is created.
class w_view_make_task : public TaskBoard {
    Q_OBJECT

public:
    explicit w_view_make_task(Host& host, QWidget* parent = nullptr);

public slots:
    void ue_refsh() override { retrieve(); }
};

} // namespace dashboard
