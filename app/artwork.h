#pragma once

#include <QIcon>

namespace dashboard {

/// Draws those pictures and icons of the sheets that `gs_path` lacks; one that is there may be the user's own and
/// stays. Throws std::runtime_error when a file cannot be written.
void lay_out_pictures(const QString& gs_path);

/// An icon of the host's icon library; null for a number that no menu uses.
QIcon menu_icon(int number);

} // namespace dashboard
