#include "platform/laid_out_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>

#include <map>
#include <stdexcept>

namespace dashboard {
namespace {

constexpr auto record_name = "laid-out.sha256";

/// The SHA-256 of what was laid out last, by file name.
using Record = std::map<QString, QByteArray>;

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

Record read_record(const QString& path) {
    Record record;
    for (const QByteArray& line : read(path).value_or(QByteArray()).split('\n'))
        if (line.size() > 66 && line.indexOf("  ") == 64) record[QString::fromUtf8(line.mid(66))] = line.left(64);
    return record;
}

QByteArray text_of(const Record& record) {
    QByteArray text;
    for (const auto& [name, hash] : record) text += hash + "  " + name.toUtf8() + '\n';
    return text;
}

/// The file appears whole or not at all, so that a program starting at the same moment never reads half of it.
void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit()) return;
    throw std::runtime_error(QString("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

void write_unless_same(const QString& path, const QByteArray& content) {
    if (read(path) != content) write(path, content);
}

} // namespace

void lay_out_files(const QString& folder, const std::vector<LaidOutFile>& files) {
    const QDir root(folder);
    const QString record_path = root.filePath(record_name);
    const Record recorded = read_record(record_path);
    Record record = recorded;
    for (const LaidOutFile& file : files) {
        const QString path = root.filePath(file.name);
        const auto as_laid_out = [&](const QByteArray& found) {
            const auto last = recorded.find(file.name);
            return found == file.content || (last != recorded.end() && last->second == sha256_of(found)) ||
                   (file.laid_out_before && file.laid_out_before(found));
        };
        // One that cannot be read is taken for the user's own.
        const std::optional<QByteArray> found = read(path);
        const bool replace = found ? as_laid_out(*found) : !QFileInfo::exists(path);
        if (replace) {
            if (found != file.content) write(path, file.content);
            record[file.name] = sha256_of(file.content);
        }
        if (const QString beside = path + ".new"; !replace || QFileInfo::exists(beside))
            write_unless_same(beside, file.content);
    }
    if (record != recorded) write(record_path, text_of(record));
}

QByteArray sha256_of(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

} // namespace dashboard
