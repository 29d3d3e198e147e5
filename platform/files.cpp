#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>

namespace dashboard {
namespace {

/// What the system takes for a file's name at most, in bytes.
constexpr qsizetype longest_name = 255;
/// A part's name is a dot, the file's name, cut where it must be, and then ".dashboard-XXXXXX.part": hidden as other
/// programs hide theirs, and marked as this program's, so that no file that a user names is taken for one.
constexpr char part_marker[] = ".dashboard-";
constexpr qsizetype part_marker_length = sizeof part_marker - 1;
constexpr char part_ending[] = ".part";
constexpr qsizetype part_ending_length = sizeof part_ending - 1;
constexpr qsizetype random_length = 6;
constexpr qsizetype longest_base = longest_name - 1 - part_marker_length - random_length - part_ending_length;

/// The folder and the name of a path, as the system takes them.
struct Place {
    QByteArray folder, name;
};

Place place_of(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {".", path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.sliced(slash + 1)};
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

/// The start of a file's name that its parts carry, short enough for every name that the system takes, and never cut
/// inside a character. A name that is not UTF-8 there is cut at the byte.
QByteArray base_of(const QByteArray& name) {
    const qsizetype length = std::min(name.size(), longest_base);
    if (length == name.size()) return name;
    // A character is the shortest piece that is UTF-8, of at most 4 bytes, so the one that the cut splits starts at
    // most 3 bytes before it.
    qsizetype start = length;
    while (start > length - 3 && (uchar(name[start]) & 0xC0) == 0x80) --start;
    for (qsizetype size = length - start + 1; start < length && size <= 4 && start + size <= name.size(); ++size)
        if (QByteArrayView(name).sliced(start, size).isValidUtf8()) return name.left(start);
    return name.left(length);
}

QByteArray random_part() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray part(random_length, Qt::Uninitialized);
    for (char& c : part) c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return part;
}

/// The base of a part that write_file() names, or of one that an earlier version named "NAME.PID-N.part" with that
/// program's process number; none for another file.
struct PartName {
    QByteArray base;
    std::optional<pid_t> earlier_writer;
};

std::optional<PartName> part_name(const QByteArray& name) {
    if (!name.endsWith(part_ending)) return std::nullopt;
    const QByteArray stem = name.chopped(part_ending_length);
    const qsizetype marker = stem.lastIndexOf(part_marker);
    if (name.startsWith('.') && marker > 0 && stem.size() - marker - part_marker_length == random_length &&
        std::ranges::all_of(stem.sliced(marker + part_marker_length),
                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
        return PartName{stem.sliced(1, marker - 1)};
    const qsizetype dot = stem.lastIndexOf('.');
    if (dot <= 0) return std::nullopt;
    static const QRegularExpression earlier(R"(^(\d+)-\d+$)");
    const QRegularExpressionMatch match = earlier.match(QString::fromLatin1(stem.sliced(dot + 1)));
    if (!match.hasMatch()) return std::nullopt;
    return PartName{stem.left(dot), pid_t(match.captured(1).toLongLong())};
}

/// Whether the program that an earlier version's part names may still be writing it. A number is taken again by
/// another program in time, and one in another process namespace is no number here, so a part that has not been
/// written for an hour is taken for left.
bool may_be_writing(pid_t writer, const struct stat& part) {
    if (writer == getpid()) return false;
    if (QDateTime::fromSecsSinceEpoch(part.st_mtime).secsTo(QDateTime::currentDateTime()) > 3600) return false;
    return kill(writer, 0) == 0 || errno == EPERM;
}

/// Removes the part `name` in the folder `folder` unless its writer lives: one of ours holds its lock until the part
/// is in place or gone.
void remove_if_left(int folder, const QByteArray& name, const PartName& part) {
    const int descriptor = openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    const bool left = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                      (part.earlier_writer ? !may_be_writing(*part.earlier_writer, status)
                                           : flock(descriptor, LOCK_EX | LOCK_NB) == 0);
    // Under the lock: a writer that takes it after this finds its part gone, and starts another.
    if (left) unlinkat(folder, name.constData(), 0);
    close(descriptor);
}

template <typename IsOurs>
void remove_left_parts(const QByteArray& folder, IsOurs is_ours) {
    DIR* entries = opendir(folder.constData());
    if (!entries) return;
    while (const dirent* entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (const std::optional<PartName> part = part_name(name); part && is_ours(part->base))
            remove_if_left(dirfd(entries), name, *part);
    }
    closedir(entries);
}

/// Which of standard input, output and error the caller left closed.
bool closed_at_start[3] = {};

/// The number of a descriptor's own name, such as /dev/fd/N. The system knows N without a leading zero only.
std::optional<int> number_in_name(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    // The folder of this process in /proc, which its own /proc/self leads to.
    const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"), std::string_view(own)}) {
        if (!name.starts_with(folder)) continue;
        const std::string_view digits = std::string_view(name).substr(folder.size());
        int descriptor = -1;
        const bool whole = !digits.empty() && (digits == "0" || digits.front() != '0') &&
                           std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) &&
                           std::from_chars(digits.begin(), digits.end(), descriptor).ec == std::errc();
        return whole ? std::optional(descriptor) : std::nullopt;
    }
    return std::nullopt;
}

/// `path` with its ".." taken as the system takes one: the folder above the one that the path before it leads to,
/// through its links, so that "/dev/fd/.." is this process's folder in /proc. None where the path before it leads to
/// no folder, as a descriptor's name such as "/dev/fd/1/.." does.
std::optional<std::filesystem::path> with_parents_found(const std::filesystem::path& path) {
    std::filesystem::path before, after;
    for (const std::filesystem::path& name : path) {
        after /= name;
        if (name != "..") continue;
        before /= after;
        after.clear();
    }
    if (before.empty()) return path;
    std::error_code failure;
    const std::filesystem::path found = std::filesystem::canonical(before, failure);
    return failure ? std::nullopt : std::optional(found / after);
}

/// The descriptor that `given` names by itself or through the links that it is, taken by their names: the system's
/// own link would lead to the file that the descriptor holds, which is then written anew under that name. A ".." in it
/// is taken as the system takes it, since a name before it may be a link or a descriptor's.
std::optional<int> descriptor_of(const QByteArray& given) {
    std::error_code failure;
    std::filesystem::path path = std::filesystem::absolute(given.toStdString(), failure);
    for (int links = 0; !failure && links < 40; ++links) {
        const std::optional<std::filesystem::path> found = with_parents_found(path);
        if (!found) return std::nullopt;
        path = found->lexically_normal();
        if (const std::optional<int> descriptor = number_in_name(path)) return descriptor;
        path = path.parent_path() / std::filesystem::read_symlink(path, failure);
    }
    return std::nullopt;
}

/// Where a write of `path` goes: the file that a symbolic link points to, and whether that is no regular file.
struct Target {
    QByteArray path;
    bool straight = false; ///< A device, a pipe, a socket or a descriptor, written into as it is.
    std::optional<struct stat> earlier;
    std::optional<int> descriptor; ///< That the path names, the caller's.
};

Target target_of(const QByteArray& path) {
    if (const std::optional<int> descriptor = descriptor_of(path)) return {path, true, std::nullopt, descriptor};
    struct stat status {};
    if (stat(path.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return {path, true, status};
        struct stat link {};
        if (lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) return {path, false, status};
        char* resolved = realpath(path.constData(), nullptr);
        const QByteArray file = resolved ? QByteArray(resolved) : path;
        free(resolved);
        return {file, false, status};
    }
    // A link that leads nowhere yet is followed to the file that it names, which is made.
    QByteArray file = path;
    for (int links = 0; links < 40; ++links) {
        char text[PATH_MAX];
        const ssize_t length = readlink(file.constData(), text, sizeof text);
        if (length <= 0) break;
        const QByteArray pointed(text, length);
        file = pointed.startsWith('/') ? pointed : joined(place_of(file).folder, pointed);
    }
    return {file};
}

std::optional<QString> write_all(int descriptor, const QByteArray& content) {
    for (qsizetype written = 0; written < content.size();) {
        const ssize_t part = write(descriptor, content.constData() + written, size_t(content.size() - written));
        if (part < 0 && errno == EINTR) continue;
        // A write that the disk cuts short says why at the next one.
        if (part < 0) return system_reason(errno);
        written += part;
    }
    return std::nullopt;
}

std::optional<QString> write_straight(const Target& target, const QByteArray& content, Sync sync) {
    if (target.descriptor) {
        std::optional<QString> failure = write_into(*target.descriptor, content);
        // The caller's file stays open for what the caller writes after.
        struct stat status {};
        if (!failure && sync == Sync::yes && fstat(*target.descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            fdatasync(*target.descriptor) != 0)
            failure = system_reason(errno);
        return failure;
    }
    const int descriptor = open(target.path.constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return system_reason(errno);
    std::optional<QString> failure = write_all(descriptor, content);
    if (close(descriptor) != 0 && !failure) failure = system_reason(errno);
    return failure;
}

/// A file of our own beside the target, locked until it is in place or gone, so that a clean-up leaves it alone. The
/// lock is held through a second descriptor, since the one that writes is closed, and says why it failed, before the
/// part is put in place.
struct Part {
    QByteArray path;
    int descriptor = -1;
    int lock = -1;
};

std::optional<Part> make_part(const Target& target, std::optional<QString>& failure) {
    const Place place = place_of(target.path);
    // A new file takes the mode that the user's mask leaves; a replaced one keeps its own from the first byte.
    const mode_t mode = target.earlier ? target.earlier->st_mode & 07777 : 0666;
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray path =
            joined(place.folder, '.' + base_of(place.name) + part_marker + random_part() + part_ending);
        const int descriptor = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0666);
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) {
            failure = system_reason(errno);
            return std::nullopt;
        }
        flock(descriptor, LOCK_EX);
        struct stat status {};
        // A clean-up that took it for left removed it before this took the lock.
        if (fstat(descriptor, &status) == 0 && status.st_nlink == 0) {
            close(descriptor);
            continue;
        }
        // The lock lasts while either descriptor is open.
        const int lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (target.earlier) {
            // Where the owner cannot be given, the group may.
            static_cast<void>(fchown(descriptor, target.earlier->st_uid, target.earlier->st_gid) == 0 ||
                              fchown(descriptor, uid_t(-1), target.earlier->st_gid) == 0);
            fchmod(descriptor, mode);
        }
        return Part{path, descriptor, lock};
    }
    failure = system_reason(EEXIST);
    return std::nullopt;
}

enum class Placing { replacing, where_none_is };

bool put_in_place(const QByteArray& part, const QByteArray& target, Placing placing) {
    if (placing == Placing::replacing) return rename(part.constData(), target.constData()) == 0;
    if (renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
    // A file system that cannot rename so still links a name that must not exist.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(part.constData(), target.constData()) != 0) return false;
    unlink(part.constData());
    return true;
}

/// Why the names in `folder` are not known to be on the disk; none once they are. `written` is open on a file there.
std::optional<QString> sync_folder(const QByteArray& folder, int written) {
    const int descriptor = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that the user may write but not read cannot be opened to be synced, so the whole file system that holds
    // it is, with its names.
    if (descriptor < 0 && errno == EACCES)
        return syncfs(written) == 0 ? std::nullopt : std::optional(system_reason(errno));
    if (descriptor < 0) return system_reason(errno);
    std::optional<QString> failure;
    // A file system that cannot sync a folder says so with EINVAL, and loses nothing by it.
    if (fsync(descriptor) != 0 && errno != EINVAL) failure = system_reason(errno);
    close(descriptor);
    return failure;
}

std::optional<QString> write_whole(const QString& given, const QByteArray& content, Sync sync, Placing placing,
                                   Stream stream = Stream::written_into) {
    // Not through Qt's save file: that puts the file in place even where what its buffer held could not be written.
    const Target target = placing == Placing::replacing ? target_of(native_name(given)) : Target{native_name(given)};
    if (target.straight && stream == Stream::refused) return QString("Not a regular file");
    if (target.straight) return write_straight(target, content, sync);
    std::optional<QString> failure;
    const std::optional<Part> part = make_part(target, failure);
    if (!part) return failure;
    failure = write_all(part->descriptor, content);
    if (!failure && sync == Sync::yes && fdatasync(part->descriptor) != 0) failure = system_reason(errno);
    if (close(part->descriptor) != 0 && !failure) failure = system_reason(errno);
    if (!failure && !put_in_place(part->path, target.path, placing)) failure = system_reason(errno);
    if (failure) unlink(part->path.constData());
    const Place place = place_of(target.path);
    // While the file is still open, which a folder's sync may need.
    const bool to_sync = !failure && sync == Sync::yes;
    const std::optional<QString> unsynced = to_sync ? sync_folder(place.folder, part->lock) : std::nullopt;
    if (part->lock >= 0) close(part->lock);
    if (!to_sync) return failure;
    // The earlier file is gone by now, so the new one stays where its name may not outlast a power cut.
    if (unsynced) return "written, but its folder could not be synced, so it may not outlast a power cut: " + *unsynced;
    const QByteArray base = base_of(place.name);
    remove_left_parts(place.folder, [&](const QByteArray& found) { return found == base; });
    return std::nullopt;
}

/// Removes the locks that a killed program left beside a file of ours, or beside a part of one, as Qt's settings and
/// change_settings() take them, once no living program holds them; and under the lock of a part, Qt's own copy of it,
/// "PART.XXXXXX", which it writes there and renames.
template <typename IsOurs>
void remove_left_locks(const QString& folder, IsOurs is_ours) {
    const QDir place(folder);
    for (const QString& lock_name : place.entryList({"*.lock"}, QDir::Files | QDir::Hidden)) {
        const QString locked = lock_name.chopped(int(std::size(".lock") - 1));
        const std::optional<PartName> part = part_name(QFile::encodeName(locked));
        if (part ? part->earlier_writer || !is_ours(part->base) : !is_ours(QFile::encodeName(locked))) continue;
        QLockFile lock(place.filePath(lock_name));
        qint64 holder = 0;
        QString host, application;
        // Only a lock that Qt wrote, of a program that has ended.
        if (!lock.getLockInfo(&holder, &host, &application) || !lock.tryLock(0)) continue;
        const QRegularExpression copy(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(locked) + "\\.[A-Za-z0-9]{6}"));
        if (part)
            for (const QString& left : place.entryList(QDir::Files | QDir::Hidden))
                if (copy.match(left).hasMatch()) QFile::remove(place.filePath(left));
        lock.unlock();
    }
}

/// A file of our own beside `beside` for the time of a save, named and locked as a part of it, so that a clean-up
/// leaves it alone while it lives and removes it where a kill left it.
class Scratch {
public:
    explicit Scratch(const QString& beside) : part_(make_part(Target{native_name(beside)}, failure)) {}
    ~Scratch() {
        if (!part_) return;
        unlink(part_->path.constData());
        close(part_->descriptor);
        close(part_->lock);
    }
    Q_DISABLE_COPY_MOVE(Scratch)

    QString path() const { return part_ ? QFile::decodeName(part_->path) : QString(); }
    /// Appends to what it holds.
    std::optional<QString> write(const QByteArray& content) const { return write_all(part_->descriptor, content); }

    std::optional<QString> failure; ///< Why it could not be made.

private:
    std::optional<Part> part_;
};

} // namespace

QString text_of_name(const QByteArray& bytes) {
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        // A character is the shortest piece that is UTF-8, of at most 4 bytes.
        qsizetype length = 1;
        while (length <= 4 && at + length <= bytes.size() && !QByteArrayView(bytes).sliced(at, length).isValidUtf8())
            ++length;
        if (length > 4 || at + length > bytes.size()) {
            text += QChar(0xDC00 + uchar(bytes[at++]));
        } else {
            text += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        }
    }
    return text;
}

QByteArray native_name(const QString& path) {
    const auto is_kept_byte = [](QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; };
    if (std::ranges::none_of(path, is_kept_byte)) return QFile::encodeName(path);
    QByteArray bytes;
    qsizetype text_from = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !is_kept_byte(path[i])) continue;
        bytes += path.mid(text_from, i - text_from).toUtf8();
        if (i < path.size()) bytes += char(path[i].unicode() - 0xDC00);
        text_from = i + 1;
    }
    return bytes;
}

std::optional<FileFault> file_fault(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return FileFault{FileFault::folder};
    if (!info.exists()) return FileFault{FileFault::missing};
    // Opening a pipe would wait for a writer.
    if (!info.isFile()) return FileFault{FileFault::unreadable, "Not a regular file"};
    const int descriptor = open(native_name(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return FileFault{FileFault::unreadable, system_reason(errno)};
    close(descriptor);
    if (info.size() == 0) return FileFault{FileFault::empty};
    return std::nullopt;
}

FileContent read_content(const QString& path) {
    const auto failed = [](int error) { return FileContent{.failure = system_reason(error)}; };
    // Without waiting, so that a pipe is refused rather than waited on.
    const int descriptor = open(native_name(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A socket cannot be opened.
    if (descriptor < 0) return errno == ENOENT || errno == ENOTDIR || errno == ENXIO ? FileContent{} : failed(errno);
    FileContent found;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        found = failed(errno);
    } else if (S_ISREG(status.st_mode)) {
        found.bytes.emplace();
        char buffer[65536];
        for (ssize_t got = 0; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
            if (got > 0) found.bytes->append(buffer, got);
            if (got < 0 && errno != EINTR) {
                found = failed(errno);
                break;
            }
        }
    }
    close(descriptor);
    return found;
}

std::optional<QByteArray> read_file(const QString& path) {
    if (!path.startsWith(':')) return read_content(path).bytes;
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = resource.readAll();
    if (resource.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

int open_file_limit() {
    rlimit limit{};
    return getrlimit(RLIMIT_NOFILE, &limit) == 0 ? int(std::min<rlim_t>(limit.rlim_cur, INT_MAX)) : INT_MAX;
}

void hold_closed_standard_streams() {
    for (int stream = 0; stream < int(std::size(closed_at_start)); ++stream) {
        if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
        closed_at_start[stream] = true;
        // The lowest number that is free, this one, since those below it are open by now. Without /dev/null the number
        // may be taken, but the record still keeps writes from it.
        open("/dev/null", O_RDWR);
    }
}

std::optional<int> descriptor_named(const QString& path) {
    return descriptor_of(native_name(path));
}

std::optional<QString> descriptor_fault(int descriptor) {
    if (descriptor >= 0 && descriptor < int(std::size(closed_at_start)) && closed_at_start[descriptor])
        return system_reason(EBADF);
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0) return system_reason(errno);
    // As a write into one opened to be read would answer.
    if ((flags & O_ACCMODE) == O_RDONLY) return system_reason(EBADF);
    return std::nullopt;
}

std::optional<QString> write_into(int descriptor, const QByteArray& content) {
    if (const std::optional<QString> fault = descriptor_fault(descriptor)) return fault;
    return write_all(descriptor, content);
}

bool is_stream(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

QString system_reason(int error) {
    const char* words = strerrordesc_np(error);
    return words ? QString::fromUtf8(words) : QString("error %1").arg(error);
}

std::optional<QString> write_file(const QString& path, const QByteArray& content, Sync sync, Stream stream) {
    return write_whole(path, content, sync, Placing::replacing, stream);
}

std::optional<QString> write_new_file(const QString& path, const QByteArray& content) {
    return write_whole(path, content, Sync::yes, Placing::where_none_is);
}

void remove_leftovers(const QString& folder, const std::function<bool(const QString& name)>& is_ours) {
    const auto ours = [&](const QByteArray& base) { return is_ours(QFile::decodeName(base)); };
    remove_left_locks(folder, ours);
    remove_left_parts(native_name(folder), ours);
}

std::optional<QString> change_settings(const QString& path, const std::function<void(QSettings&)>& change) {
    // The lock that QSettings takes too, so that another program's save waits for this one and is read here after.
    // Where the folder cannot hold it, the write below says why.
    QLockFile lock(path + ".lock");
    if (!lock.tryLock(5000) && lock.error() == QLockFile::LockFailedError)
        return "another program still holds it locked after a wait of 5 s";
    const std::optional<QByteArray> earlier = read_file(path);
    if (!earlier && QFileInfo::exists(path)) {
        if (const std::optional<FileFault> fault = file_fault(path); fault && !fault->reason.isEmpty())
            return fault->reason;
        return system_reason(EIO);
    }
    const QByteArray settings = earlier.value_or(QByteArray());

    // Qt puts a settings file in place even where the disk could not hold it, and says nothing. So they are changed in
    // a copy, which is read back whole before it is written. Both are beside the file, where the next start removes
    // what a kill left of them, as of the file's own parts. Qt puts the changed one in its place anew, unlocked, for
    // the moment until it is read.
    const QString copies = QFileInfo(path).absolutePath();
    const auto in_copies = [&](const QString& reason) {
        return QString("cannot write a copy in %1: %2").arg(copies, reason);
    };
    const Scratch copy(path), read_back(path);
    for (const Scratch* scratch : {&copy, &read_back})
        if (scratch->failure) return in_copies(*scratch->failure);
    if (const std::optional<QString> failure = copy.write(settings)) return in_copies(*failure);
    QSettings changed(copy.path(), QSettings::IniFormat);
    change(changed);
    while (!changed.group().isEmpty()) changed.endGroup();
    changed.sync();
    // Under another name, since Qt answers from what it meant to write to the first.
    const QByteArray content = read_file(copy.path()).value_or(QByteArray());
    if (const std::optional<QString> failure = read_back.write(content)) return in_copies(*failure);
    const QSettings written(read_back.path(), QSettings::IniFormat);
    const QStringList keys = changed.allKeys();
    const bool whole = changed.status() == QSettings::NoError && written.allKeys() == keys &&
                       std::ranges::all_of(keys, [&](const QString& key) {
                           return written.value(key).toString() == changed.value(key).toString();
                       });
    // Qt does not say why its copy was cut short, but more of ours there says it.
    if (!whole) return in_copies(read_back.write(QByteArray(4096, '\n')).value_or("the copy was cut short"));
    return write_file(path, content);
}

} // namespace dashboard
