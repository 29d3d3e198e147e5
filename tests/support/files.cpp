#include "tests/support/files.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace dashboard {

void put_file(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush())
        << path.toStdString();
}

QByteArray content_of(const QString& path) {
    return read_file(path).value_or(QByteArray());
}

bool set_written_time(const QString& path, const QDateTime& time) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

void limit_file_size(std::optional<qint64> bytes) {
    // The signal would end the process at the first write beyond it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes ? rlim_t(*bytes) : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

NoFileLeftToOpen::NoFileLeftToOpen() {
    getrlimit(RLIMIT_NOFILE, &before_);
    // A new descriptor takes the lowest number that is free, and none may reach the limit.
    const int lowest_free = open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(lowest_free, 0);
    close(lowest_free);
    rlimit none = before_;
    none.rlim_cur = rlim_t(std::max(lowest_free, 0));
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
}

NoFileLeftToOpen::~NoFileLeftToOpen() {
    setrlimit(RLIMIT_NOFILE, &before_);
}

} // namespace dashboard
