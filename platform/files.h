#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dashboard {

/// The whole content of a file or a resource; none when it cannot be opened or read, as a folder cannot.
std::optional<QByteArray> read_file(const QString& path);

} // namespace dashboard
