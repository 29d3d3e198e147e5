#include "platform/laid_out_files.h"

#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace dashboard {
namespace {

constexpr auto record_name = "laid-out.sha256";

/// The SHA-256 of what was laid out last, by file name.
using Record = std::map<QString, QByteArray>;

Record record_in(const QByteArray& text) {
    Record record;
    for (const QByteArray& line : text.split('\n'))
        if (line.size() > 66 && line.indexOf("  ") == 64) record[QString::fromUtf8(line.mid(66))] = line.left(64);
    return record;
}

QByteArray text_of(const Record& record) {
    QByteArray text;
    for (const auto& [name, hash] : record) text += hash + "  " + name.toUtf8() + '\n';
    return text;
}

/// Why `content` could not be put into `path`; nothing once it is there. The file appears whole or not at all, so that
/// a program starting at the same moment never reads half of it, and a full disk leaves the earlier file.
std::optional<QString> write(const QString& path, const QByteArray& content) {
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), failure);
    return failure ? system_reason(failure.value()) : write_file(path, content, Sync::yes, Stream::refused);
}

void write_or_throw(const QString& path, const QByteArray& content) {
    if (const std::optional<QString> reason = write(path, content))
        throw std::runtime_error(QString("cannot write %1: %2").arg(path, *reason).toStdString());
}

/// Even one that leads nowhere.
bool is_link(const QString& path) {
    return QFileInfo(path).isSymLink();
}

/// Whether nothing may be made in the folder of `path`, or in the nearest folder above it that is there.
bool is_read_only_folder(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QFileInfo(folder).path()) folder = QFileInfo(folder).path();
    return faccessat(AT_FDCWD, QFile::encodeName(folder), W_OK | X_OK, AT_EACCESS) != 0;
}

using NotPutBeside = std::function<void(const QString& kept, const QString& reason)>;
using NotRead = std::function<void(const QString& path, const QString& reason)>;

/// Writes `content` to `path`, or beside it as "NAME.new" where the file there is kept and holds something else.
/// Returns whether "NAME.new" was written.
bool place(const QString& path, const std::optional<QByteArray>& found, const QByteArray& content, bool replace,
           const NotPutBeside& not_put_beside) {
    if (replace && found != content) write_or_throw(path, content);
    const QString beside = path + ".new";
    if (is_link(beside)) return false;
    if (replace || found == content) {
        // Ours only: a pipe there is the user's.
        if (!is_stream(beside)) QFile::remove(beside);
        return false;
    }
    if (read_file(beside) == content) return false;
    // Ours is only offered there: the user's file serves without it.
    const std::optional<QString> failure = write(beside, content);
    if (failure && not_put_beside) not_put_beside(path, *failure);
    return !failure;
}

/// Removes what writes of these files, of ours beside them and of the record left in their folders when they were
/// killed.
void remove_leftovers_of(const QDir& root, const std::vector<LaidOutFile>& files) {
    std::map<QString, std::set<QString>> names{{root.path(), {record_name, QString(record_name) + ".new"}}};
    for (const LaidOutFile& file : files) {
        const QFileInfo path(root.filePath(file.name));
        names[path.path()].insert({path.fileName(), path.fileName() + ".new"});
    }
    for (const auto& [folder, ours] : names)
        remove_leftovers(folder, [&ours](const QString& name) { return ours.contains(name); });
}

} // namespace

QStringList lay_out_files(const QString& folder, const std::vector<LaidOutFile>& files,
                          const NotPutBeside& not_put_beside, const NotRead& not_read) {
    const QDir root(folder);
    remove_leftovers_of(root, files);
    const QString record_path = root.filePath(record_name);
    // Without the record, each file as it says would be taken for the user's.
    const FileContent record_found = read_content(record_path);
    if (record_found.failure && !is_link(record_path)) {
        if (not_read) not_read(record_path, *record_found.failure);
        return {};
    }
    const Record recorded = record_in(record_found.bytes.value_or(QByteArray()));
    Record record = recorded;
    QStringList kept;
    for (const LaidOutFile& file : files) {
        const QString path = root.filePath(file.name);
        const auto last = recorded.find(file.name);
        const auto as_laid_out = [&](const QByteArray& found) {
            if (found == file.content) return true;
            // What a version without a record laid out is only looked for where the record has no word.
            if (last != recorded.end()) return last->second == sha256_of(found);
            return file.laid_out_before && file.laid_out_before(found);
        };
        // One that is no file, as a folder, is taken for the user's own. One that was missing before it was read,
        // ours: a program starting at the same moment may have laid it out between the two looks.
        const bool missing = !QFileInfo::exists(path);
        const auto [found, failure] = read_content(path);
        // It may be ours or the user's, and stays as it is.
        if (failure && !is_link(path)) {
            if (not_read) not_read(path, *failure);
            continue;
        }
        const bool replace = !is_link(path) && (found ? as_laid_out(*found) : missing);
        // Lost from a folder laid out before: the sheet that reads it says so, and the others open.
        if (replace && !found && last != recorded.end() && is_read_only_folder(path)) continue;
        if (replace) record[file.name] = sha256_of(file.content);
        if (place(path, found, file.content, replace, not_put_beside)) kept << path;
    }
    // One that is a link or a pipe is the user's, as such a page is.
    const bool replace_record = !is_link(record_path) && !is_stream(record_path);
    if (record != recorded &&
        place(record_path, read_file(record_path), text_of(record), replace_record, not_put_beside))
        kept << record_path;
    return kept;
}

QByteArray sha256_of(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

} // namespace dashboard
