/*
 * Opens the board on d_view_task and loads it at once, without retrieval arguments.
 */
#include "boards/workorders/w_view_make_task.h"

#include "boards/workorders/templates.h"

namespace dashboard {

w_view_make_task::w_view_make_task(Host& host, QWidget* parent)
    : TaskBoard(host, "生产工单进度", d_view_task, SettingsItem::shown, ListReader::board, parent) {
    retrieve();
}

} // namespace dashboard
