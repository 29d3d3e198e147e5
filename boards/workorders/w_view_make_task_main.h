#pragma once

#include "boards/workorders/task_board.h"

namespace dashboard {

/// The assembly board: the work orders under one parent order. Its opener retrieves the list; a refresh draws the
/// stages of the rows that are there. Only while the last retrieval has failed does a refresh retrieve again, for the
/// same parent order, so that the rows come back with the table that was missing.
class w_view_make_task_main : public TaskBoard {
    Q_OBJECT

public:
    explicit w_view_make_task_main(Host& host, QWidget* parent = nullptr);

    /// Retrieves the list for a parent order and draws its stages, as the board's opener does. A failed load has been
    /// told of, and the next refresh retrieves the list again.
    void set_parent_order(const QString& as_num);
    /// The parent order that the list was last retrieved for, or was to be.
    const QString& parent_order() const { return as_num_; }

public slots:
    void ue_refsh() override;

private:
    void show_finished_product();

    Canvas* parent_block_;
    QString as_num_;
    bool retrieval_failed_ = false;
};

} // namespace dashboard
