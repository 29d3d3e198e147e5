#pragma once

#include "boards/workorders/task_board.h"

namespace dashboard {

/// The assembly board: the work orders under one parent order. It never retrieves by itself; a refresh draws the stages
/// of the rows that its opener has put there.
class w_view_make_task_main : public TaskBoard {
    Q_OBJECT

public:
    explicit w_view_make_task_main(Host& host, QWidget* parent = nullptr);

    /// Retrieves the list for a parent order and draws its stages, as the board's opener does. False when the load
    /// failed, which the user has been told of.
    bool set_parent_order(const QString& as_num);
    /// The parent order that the list was last retrieved for, or was to be.
    const QString& parent_order() const { return as_num_; }
    /// Has each refresh run the opener's `retrieval` in its place, until one succeeds: after a failed retrieval the
    /// opener alone can bring the rows back.
    void retrieve_on_refresh(std::function<bool()> retrieval) { retrieval_on_refresh_ = std::move(retrieval); }

public slots:
    void ue_refsh() override;

private:
    bool keeps_rows_after_failure() const override { return true; }
    void show_finished_product();

    Canvas* parent_block_;
    QString as_num_;
    std::function<bool()> retrieval_on_refresh_;
};

} // namespace dashboard
