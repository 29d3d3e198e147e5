#pragma once

#include "host/stage_pictures.h"
#include "platform/canvas.h"
#include "platform/datastore.h"

namespace dashboard {

/// Stage i of a work order, up to max_stages, has its index in the column `c<i>` and its name in `w<i>`.
inline QString stage_index_column(int stage) {
    return 'c' + QString::number(stage);
}

inline QString stage_name_column(int stage) {
    return 'w' + QString::number(stage);
}

/// Up to 200 confirmed, unfinished work orders.
extern const DataObject d_view_task;
/// All work orders under the parent number `as_num`.
extern const DataObject d_view_task_main;
/// The top of that list's header: the finished product. Its texts are named after the columns that they show.
extern const CanvasTemplate parent_block;

} // namespace dashboard
