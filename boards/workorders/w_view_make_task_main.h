#pragma once

#include "boards/workorders/task_board.h"

namespace dashboard {

/// The assembly board: the work orders under one parent order. It never retrieves by itself; a refresh draws the stages
/// of the rows that its opener has put there.
class w_view_make_task_main : public TaskBoard {
    Q_OBJECT

public:
    explicit w_view_make_task_main(Host& host, QWidget* parent = nullptr);

    /// Retrieves the list for a parent order and draws its stages.
    void set_parent_order(const QString& as_num) { retrieve({as_num}); }

private:
    bool keeps_rows_after_failure() const override { return true; }
    void show_finished_product();

    Canvas* parent_block_;
};

} // namespace dashboard
