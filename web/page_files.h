#pragma once

#include "platform/laid_out_files.h"

#include <optional>

namespace dashboard {

/// The page files of the folder "view", as lay_out_files() takes them.
std::vector<LaidOutFile> page_files();

/// Writes the page files into the folder "view" of `gs_path` as lay_out_files() does: a page that was changed stays,
/// and ours is written beside it. Returns the paths of those kept whose "NAME.new" was written or changed now. Throws
/// std::runtime_error when it cannot.
QStringList lay_out_pages(const QString& gs_path);

/// What keeps the page file `path` from being read, in the user's words: that it is missing, a folder, not readable or
/// empty. Nothing for a file that can be read.
std::optional<QString> page_file_fault(const QString& path);

} // namespace dashboard
