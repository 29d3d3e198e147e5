#include "tests/support/files.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/resource.h>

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

} // namespace dashboard
