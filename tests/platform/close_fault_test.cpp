#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <string>

namespace {

/// Whether closing a file that is being written beside its place fails, as a network file system says only then that
/// it lost what was written. No such file system is at hand, so this program's own close() says so.
std::atomic<bool> closing_a_part_fails = false;

bool is_part(int descriptor) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 && std::string_view(target, size_t(length)).ends_with(".part");
}

} // namespace

extern "C" int close(int descriptor) {
    const bool fails = closing_a_part_fails && is_part(descriptor);
    const int closed = int(syscall(SYS_close, descriptor));
    if (!fails) return closed;
    errno = EIO;
    return -1;
}

namespace dashboard {
namespace {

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
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
    }
}

} // namespace
} // namespace dashboard
