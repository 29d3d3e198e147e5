#pragma once

#include <QStringList>

namespace dashboard {

/// Writes the page files into the folder "view" of `gs_path` as lay_out_files() does: a page that was changed stays,
/// and ours is written beside it. Returns the paths of those kept whose "NAME.new" was written or changed now. Throws
/// std::runtime_error when it cannot.
QStringList lay_out_pages(const QString& gs_path);

} // namespace dashboard
