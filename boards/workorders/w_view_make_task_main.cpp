/*
 * Shows the orders under one parent order, with the finished product in a heading above the list.
 * Each model reset refills that heading, and a failed retrieval is remembered for the next
 * refresh.
 */
#include "boards/workorders/w_view_make_task_main.h"

#include "boards/workorders/templates.h"

namespace dashboard {

w_view_make_task_main::w_view_make_task_main(Host& host, QWidget* parent)
    : TaskBoard(host, "装配工单", d_view_task_main, SettingsItem::hidden, ListReader::opener, parent),
      parent_block_(new Canvas(parent_block, host.gs_path, nullptr)) {
    parent_block_->setObjectName("parent_block");
    dw_1->set_heading(parent_block_, pixels_down(212));
    connect(parent_block_, &Canvas::rbuttondown, dw_1, &ListControl::rbuttondown);
    connect(&dw_1->model(), &ListModel::modelReset, this, &w_view_make_task_main::show_finished_product);
    // retrieval_failed_ is still false here, so this takes the TaskBoard branch and retrieves
    // nothing for the empty as_num_.
    ue_refsh();
}

void w_view_make_task_main::set_parent_order(const QString& as_num) {
    as_num_ = as_num;
    retrieval_failed_ = !retrieve({as_num});
}

void w_view_make_task_main::ue_refsh() {
    if (retrieval_failed_)
        set_parent_order(as_num_);
    else
        TaskBoard::ue_refsh();
}

void w_view_make_task_main::show_finished_product() {
    const datastore& orders = dw_1->rows();
    // The first row speaks for the whole list. Without rows the texts are blanked, so that no
    // earlier product stays.
    for (const char* column : {"p_idprt", "p_nameprt", "p_sizeprt"})
        parent_block_->set_text(column, orders.RowCount() > 0 ? orders.GetItem(0, column).or_empty() : QString());
}

} // namespace dashboard
