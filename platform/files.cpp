#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

namespace dashboard {

std::optional<FileFault> file_fault(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return FileFault{FileFault::folder};
    if (!info.exists()) return FileFault{FileFault::missing};
    // Opening a pipe would wait for a writer.
    if (!info.isFile()) return FileFault{FileFault::unreadable, "Not a regular file"};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileFault{FileFault::unreadable, file.errorString()};
    if (file.size() == 0) return FileFault{FileFault::empty};
    return std::nullopt;
}

std::optional<QByteArray> read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

} // namespace dashboard
