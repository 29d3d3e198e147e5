#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <string>

// What the system or another program does at a moment of a write that no test could otherwise choose: this program's
// own open(), flock() and close() do it, at the file that is being written beside its place.

namespace {

/// Whether closing a part fails, as a network file system says only then that it lost what was written.
std::atomic<bool> closing_a_part_fails = false;
/// A link to this file that another user plants at the name of the next part, as it is drawn.
std::string planted_link_to;
std::atomic<bool> a_link_is_planted = false;
/// Another program's clean-up, which looks at the next part after it is made and before its writer locks it.
std::atomic<bool> a_clean_up_comes_before_the_lock = false;

std::string path_of(int descriptor) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

bool is_part(std::string_view path) {
    return path.ends_with(".part");
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if ((flags & O_CREAT) && is_part(path) && a_link_is_planted.exchange(false))
        static_cast<void>(symlink(planted_link_to.c_str(), path));
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

extern "C" int flock(int descriptor, int operation) {
    if (operation == LOCK_EX && is_part(path_of(descriptor)) && a_clean_up_comes_before_the_lock.exchange(false)) {
        const QFileInfo part(QString::fromStdString(path_of(descriptor)));
        dashboard::remove_leftovers(part.path(), [](const QString&) { return true; });
    }
    return int(syscall(SYS_flock, descriptor, operation));
}

extern "C" int close(int descriptor) {
    const bool fails = closing_a_part_fails && is_part(path_of(descriptor));
    const int closed = int(syscall(SYS_close, descriptor));
    if (!fails) return closed;
    errno = EIO;
    return -1;
}

namespace dashboard {
namespace {

QStringList entries(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

TEST(Files, WhoseCloseFailsLeaveTheEarlierFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("file");
    put_file(path, "earlier");
    for (const Sync sync : {Sync::yes, Sync::no}) {
        closing_a_part_fails = true;
        const std::optional<QString> failure = write_file(path, "new", sync);
        closing_a_part_fails = false;
        EXPECT_EQ(failure, "Input/output error");
        EXPECT_EQ(read_file(path), "earlier");
        EXPECT_EQ(entries(folder), QStringList{"file"});
    }
}

/// Where another program takes the name that a write drew for its part, or removes the part before the write has
/// locked it, the write takes another, and what the other program made there stays its own.
TEST(Files, AreWrittenWholeWhereAnotherProgramTakesTheirPart) {
    const struct {
        const char* story;
        std::atomic<bool>& race;
        bool leaves_the_link;
    } cases[] = {
        {"a link planted at the part's name", a_link_is_planted, true},
        {"a clean-up before the part is locked", a_clean_up_comes_before_the_lock, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder;
        const QString path = folder.filePath("file"), other = folder.filePath("other");
        put_file(path, "earlier");
        put_file(other, "the other's");
        planted_link_to = QFile::encodeName(other).toStdString();

        c.race = true;
        const std::optional<QString> failure = write_file(path, "new");
        EXPECT_FALSE(c.race.exchange(false)) << "the other program never came";
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(read_file(path), "new");
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(read_file(other), "the other's");
        QStringList beside = entries(folder);
        beside.removeOne("file");
        beside.removeOne("other");
        EXPECT_EQ(beside.size(), c.leaves_the_link ? 1 : 0) << beside.join(' ').toStdString();
        for (const QString& link : beside) EXPECT_EQ(QFileInfo(folder.filePath(link)).symLinkTarget(), other);
    }
}

} // namespace
} // namespace dashboard
