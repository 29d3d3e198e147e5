#pragma once

#include <QString>

namespace dashboard {

/// Writes the page files into the folder "view" of `gs_path` as lay_out_files() does: a page that was changed stays,
/// and ours is written beside it. Throws std::runtime_error when it cannot.
void lay_out_pages(const QString& gs_path);

} // namespace dashboard
