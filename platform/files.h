#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QSettings;

namespace dashboard {

/// A path as the system gives it, in a text. Qt holds a name as text, where a byte that is not UTF-8 has no character:
/// such a byte is kept as the lone surrogate U+DC00 + byte, which no decoded text holds, so that native_name() gives
/// the name back byte for byte.
QString text_of_name(const QByteArray& bytes);

/// The bytes of a path as the system takes them, of a text that text_of_name() made or of any other.
QByteArray native_name(const QString& path);

/// Why a file cannot be read, or why it holds nothing to read.
struct FileFault {
    enum Cause { missing, folder, unreadable, empty };

    Cause cause;
    QString reason; ///< The system's words for a file that it does not let us open; empty for the other causes.
};

/// What keeps the file `path` from being read; nothing where it can be read and holds something. Each caller words it
/// for its own reader, and one that reads an empty file as such takes `empty` for no fault.
std::optional<FileFault> file_fault(const QString& path);

/// What reading a file found.
struct FileContent {
    /// None where no regular file is there, as where it is missing or a folder, or where it could not be read.
    std::optional<QByteArray> bytes;
    std::optional<QString> failure; ///< Why the file there could not be read, in the system's words.
};

/// The whole content of the file at `path`, read without waiting, so that a pipe is refused rather than waited on, and
/// why it could not be read, as where no more files may be open. A path that leads nowhere has neither.
FileContent read_content(const QString& path);

/// The whole content of a file or a resource; none when it cannot be opened or read, as a folder cannot, nor where it
/// is no regular file: a pipe would keep the reader waiting for a writer.
std::optional<QByteArray> read_file(const QString& path);

/// Whether `path` is a device, a pipe or a socket, which a reader of a whole file, as QSettings is, would wait on.
bool is_stream(const QString& path);

/// How many files this process may have open at once.
int open_file_limit();

/// The system's words for the error number `error`, in English whatever the user's language, as the program's own
/// lines speak it.
QString system_reason(int error);

/// Keeps the numbers of standard input, output and error that the caller left closed from being taken by a file that
/// the program opens, which a write meant for them would then reach: each is held on /dev/null, and stays closed to
/// descriptor_fault(), write_into() and write_file(). Called first, before anything is opened.
void hold_closed_standard_streams();

/// The descriptor that `path` names, as /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name one, also through
/// a symbolic link; none for any other path.
std::optional<int> descriptor_named(const QString& path);

/// Why the descriptor `descriptor` cannot be written into, in the system's words, as where it is closed or was closed
/// when the program started; none where it can.
std::optional<QString> descriptor_fault(int descriptor);

/// Writes `content` into the descriptor `descriptor` at its place, as a shell's redirection does: after what was
/// written there before, and at the end of a file opened to append. Returns why it failed.
std::optional<QString> write_into(int descriptor, const QByteArray& content);

/// Whether a file must be on the disk before it counts as written, so that a power cut leaves it whole.
enum class Sync {
    yes,
    no, ///< For a file that is drawn again when it is missing, and written too often to wait for the disk each time.
};

/// What a write does where its path is a device, a pipe or a socket.
enum class Stream {
    written_into, ///< As a shell's redirection does: a capture that the user aims there.
    refused, ///< For a file of the program's own, which nothing reads from there: a pipe would keep the write waiting.
};

/// Puts `content` into the file at `path` whole or not at all. It is written beside it, in a file of its own that no
/// other writer can take, and put in its place once every write has succeeded; it keeps the mode and, where the
/// program may, the owner of the file that it replaces. On failure the file there stays as it was, and nothing is
/// left beside it; but a synced file whose folder then cannot be synced is in place, and not known to be on the disk,
/// which the answer says. A symbolic link stays, and the file that it points to is written. Where `path` is a device,
/// a pipe or a socket, `content` goes straight into it, as a shell's redirection does, or is refused as "Not a regular
/// file", as `stream` says; where it names a descriptor, as /dev/stdout does, into that as write_into() writes,
/// whatever file it is. A synced write also removes what earlier writes of the same file left when they were killed.
/// Returns why it failed, in the system's words, such as "No space left on device"; none once the file is in place, and
/// on the disk where it is synced.
std::optional<QString> write_file(const QString& path, const QByteArray& content, Sync sync = Sync::yes,
                                  Stream stream = Stream::written_into);

/// As write_file() does, but only where no file is at `path`, and never over one that appears meanwhile: that one
/// stays, and the answer is the system's "File exists".
std::optional<QString> write_new_file(const QString& path, const QByteArray& content);

/// Removes from `folder` what writes of its files left when they were killed, in the way of write_file(), of
/// change_settings() and of earlier versions ("NAME.PID-N.part"), but not what a living program is writing. `is_ours`
/// says by the name of the file that was being written whether it is one of those that the caller writes.
void remove_leftovers(const QString& folder, const std::function<bool(const QString& name)>& is_ours);

/// Saves what `change` sets in the settings file at `path`, in the ini format, whole or not at all as write_file()
/// writes a file, and with its scratch beside it, as parts of it. Another program saving the same file at the same
/// moment waits for it, as under QSettings, and keeps what it saves. Returns why it failed.
std::optional<QString> change_settings(const QString& path, const std::function<void(QSettings&)>& change);

} // namespace dashboard
