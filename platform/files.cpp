#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>

namespace dashboard {

std::optional<QByteArray> read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

std::optional<QString> write_file(const QString& path, const QByteArray& content) {
    // Unbuffered: Qt puts a save file in place even when what its buffer held could not be written at the close.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 written = 0; written < content.size();) {
        // A write that the disk cuts short says why at the next one. Unless committed, the file beside is removed.
        const qint64 part = file.write(content.constData() + written, content.size() - written);
        if (part <= 0) return file.errorString();
        written += part;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::optional<QString> change_settings(const QString& path, const std::function<void(QSettings&)>& change) {
    // Qt puts a settings file in place even where the disk could not hold it, and says nothing. So they are changed in
    // a copy, which is read back whole before it is written.
    QFile earlier(path);
    if (earlier.exists() && !earlier.open(QIODevice::ReadOnly)) return earlier.errorString();
    const QByteArray settings = earlier.isOpen() ? earlier.readAll() : QByteArray();
    QTemporaryFile copy, read_back;
    if (!copy.open() || copy.write(settings) != settings.size() || !copy.flush()) return copy.errorString();
    QSettings changed(copy.fileName(), QSettings::IniFormat);
    change(changed);
    while (!changed.group().isEmpty()) changed.endGroup();
    changed.sync();
    // Under another name, since Qt answers from what it meant to write to the first.
    const QByteArray content = read_file(copy.fileName()).value_or(QByteArray());
    if (!read_back.open()) return read_back.errorString();
    if (const std::optional<QString> failure = write_file(read_back.fileName(), content)) return failure;
    const QSettings written(read_back.fileName(), QSettings::IniFormat);
    const QStringList keys = changed.allKeys();
    const bool whole = changed.status() == QSettings::NoError && written.allKeys() == keys &&
                       std::ranges::all_of(keys, [&](const QString& key) {
                           return written.value(key).toString() == changed.value(key).toString();
                       });
    if (!whole) return "the copy in " + QDir::tempPath() + " was cut short";
    return write_file(path, content);
}

} // namespace dashboard
