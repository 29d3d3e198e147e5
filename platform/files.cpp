#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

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

std::optional<QString> write_file(const QString& path, const QByteArray& content) {
    // Not through Qt's save file: that puts the file in place even where what its buffer held could not be written,
    // and waits for the disk at each file, as a board that writes hundreds of stage pictures would feel.
    static std::atomic<int> files_written = 0;
    QFile beside(QString("%1.%2-%3.part").arg(path).arg(QCoreApplication::applicationPid()).arg(++files_written));
    if (!beside.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return beside.errorString();
    const auto failed = [&](const QString& reason) {
        beside.remove();
        return reason;
    };
    for (qint64 written = 0; written < content.size();) {
        // A write that the disk cuts short says why at the next one.
        const qint64 part = beside.write(content.constData() + written, content.size() - written);
        if (part <= 0) return failed(beside.errorString());
        written += part;
    }
    if (QFile::exists(path)) beside.setPermissions(QFile::permissions(path));
    beside.close();
    if (beside.error() != QFileDevice::NoError) return failed(beside.errorString());
    if (std::rename(QFile::encodeName(beside.fileName()), QFile::encodeName(path)) != 0)
        return failed(qt_error_string(errno));
    return std::nullopt;
}

std::optional<QString> change_settings(const QString& path, const std::function<void(QSettings&)>& change) {
    // Qt puts a settings file in place even where the disk could not hold it, and says nothing. So they are changed in
    // a copy, which is read back whole before it is written.
    QFile earlier(path);
    if (earlier.exists() && !earlier.open(QIODevice::ReadOnly)) return earlier.errorString();
    const QByteArray settings = earlier.isOpen() ? earlier.readAll() : QByteArray();
    QTemporaryFile copy, read_back;
    if (!copy.open()) return copy.errorString();
    if (!read_back.open()) return read_back.errorString();
    if (const std::optional<QString> failure = write_file(copy.fileName(), settings)) return failure;
    QSettings changed(copy.fileName(), QSettings::IniFormat);
    change(changed);
    while (!changed.group().isEmpty()) changed.endGroup();
    changed.sync();
    // Under another name, since Qt answers from what it meant to write to the first.
    const QByteArray content = read_file(copy.fileName()).value_or(QByteArray());
    if (const std::optional<QString> failure = write_file(read_back.fileName(), content)) return failure;
    const QSettings written(read_back.fileName(), QSettings::IniFormat);
    const QStringList keys = changed.allKeys();
    const bool whole = changed.status() == QSettings::NoError && written.allKeys() == keys &&
                       std::ranges::all_of(keys, [&](const QString& key) {
                           return written.value(key).toString() == changed.value(key).toString();
                       });
    // Qt does not say why its copy was cut short, but a longer file of ours there says it.
    if (!whole)
        return write_file(read_back.fileName(), QByteArray(content.size() + 4096, '\n'))
            .value_or("the copy in " + QDir::tempPath() + " was cut short");
    return write_file(path, content);
}

} // namespace dashboard
