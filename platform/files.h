#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QSettings;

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

/// Puts `content` into the file at `path` whole or not at all: it is written beside it, and put in its place once every
/// write and the close have succeeded. On failure the file there stays as it was, and nothing is left beside it.
/// Returns why it failed, in the system's words, such as "No space left on device"; none once the file is in place.
std::optional<QString> write_file(const QString& path, const QByteArray& content);

/// Saves what `change` sets in the settings file at `path`, in the ini format, whole or not at all as write_file()
/// writes a file. Returns why it failed.
std::optional<QString> change_settings(const QString& path, const std::function<void(QSettings&)>& change);

} // namespace dashboard
