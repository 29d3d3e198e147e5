#pragma once

#include "host/host.h"
#include "platform/datastore.h"

namespace dashboard {

/// The stages of the work orders whose numbers are its arguments, each order's in their sequence.
extern const DataObject d_make_task_workstage;

/// The picture file of a work-order number joined with a stage index. Whatever the number holds, the file lies in the
/// folder "chart" and is no other number's: characters that a file name cannot take are written as "%2F" and so on.
QString f_getpic_maketask(const Host& host, const QString& number_and_index);

/// Removes the pictures of work stages that no board has written for 30 days. The boards write one for every stage of
/// each order they show, and would otherwise fill the folder without end; a host calls this at its start.
void remove_old_stage_pictures(const Host& host);

} // namespace dashboard
