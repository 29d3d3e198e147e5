#pragma once

#include <QWidget>

namespace dashboard {

/// What a sheet shows, read back from its controls, as one JSON object.
QString dump_of(const QWidget& sheet, int statements, double load_ms);

} // namespace dashboard
