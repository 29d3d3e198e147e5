#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dashboard {

/// Why a file cannot be read, or why it holds nothing to read.
struct FileFault {
    enum Cause { missing, folder, unreadable, empty };

    Cause cause;
    QString reason; ///< The system's words for a file that it does not let us open; empty for the other causes.
};

/// What keeps the file `path` from being read; nothing where it can be read and holds something. Each caller words it
/// for its own reader, and one that reads an empty file as such takes `empty` for no fault.
std::optional<FileFault> file_fault(const QString& path);

/// The whole content of a file or a resource; none when it cannot be opened or read, as a folder cannot.
std::optional<QByteArray> read_file(const QString& path);

} // namespace dashboard
