#pragma once

#include "host/host.h"
#include "platform/datastore.h"

namespace dashboard {

/// The boards show the first 10 stages of a work order, each with its picture.
constexpr int max_stages = 10;

/// The stages of the work orders whose numbers are its arguments, each order's in their sequence.
extern const DataObject d_make_task_workstage;

/// The picture file of a work-order number joined with a stage index. Whatever the number holds, the file lies in the
/// folder "chart" and is no other number's: characters that a file name cannot take are written as "%2F" and so on.
QString f_getpic_maketask(const Host& host, const QString& number_and_index);

/// Whether f_getpic_maketask() makes a file of this name for some number and a stage index up to max_stages, as it
/// does for the work-stage panel's "bar1.jpg" too.
bool is_stage_picture_name(const QString& name);

/// Puts the picture `content` into `path`, without waiting for the disk: a picture that is lost is drawn again. One
/// that holds it already is not written again, only marked as written now, so that a folder that cannot be written
/// still shows the pictures that it holds. Returns why not.
std::optional<QString> write_stage_picture(const QString& path, const QByteArray& content);

/// Removes the pictures of work stages that no board has written for 30 days, and what writes of stage pictures left
/// when they were killed. The boards write one for every stage of each order they show, and would otherwise fill the
/// folder without end; a host calls this at its start. A picture is known by its name and by the database, which
/// has to hold as many stages of that order: any other file stays, as does the work-stage panel's ring.
void remove_old_stage_pictures(const Host& host);

} // namespace dashboard
