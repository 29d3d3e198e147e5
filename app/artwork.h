#pragma once

#include "platform/laid_out_files.h"

#include <QIcon>

namespace dashboard {

/// The pictures and icons of the sheets, drawn, as lay_out_files() takes them.
std::vector<LaidOutFile> picture_files();

/// Draws the pictures and icons of the sheets into `gs_path` as lay_out_files() lays out files: one that was changed
/// stays, and ours is written beside it. Returns the paths of those kept whose "NAME.new" was written or changed now.
/// Throws std::runtime_error when a file cannot be written.
QStringList lay_out_pictures(const QString& gs_path);

/// An icon of the host's icon library; null for a number that no menu uses.
QIcon menu_icon(int number);

} // namespace dashboard
