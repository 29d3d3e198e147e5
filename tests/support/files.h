#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/resource.h>

#include <optional>

// Files as a test sets them up and looks at them.

namespace dashboard {

/// Writes `content` into the file at `path`, and makes its folder where it is missing; the test fails where it cannot.
void put_file(const QString& path, const QByteArray& content);

/// What the file at `path` holds; empty where it cannot be read.
QByteArray content_of(const QString& path);

/// Marks the file at `path` as last written at `time`. False where it cannot.
bool set_written_time(const QString& path, const QDateTime& time);

/// From now on a write beyond `bytes` into a file fails, with "File too large", in this process and those that it
/// starts, as where the disk is full; none lifts the limit. A process that it starts sets it so; a test takes FullDisk.
void limit_file_size(std::optional<qint64> bytes);

/// A disk that holds `bytes` more of a file, while it lives, however the test leaves the scope.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes) { limit_file_size(bytes); }
    ~FullDisk() { limit_file_size(std::nullopt); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

/// While it lives, this process can open no more files, as where it has as many open as its limit allows: an open fails
/// with "Too many open files".
class NoFileLeftToOpen {
public:
    NoFileLeftToOpen();
    ~NoFileLeftToOpen();
    NoFileLeftToOpen(const NoFileLeftToOpen&) = delete;
    NoFileLeftToOpen& operator=(const NoFileLeftToOpen&) = delete;

private:
    rlimit before_{};
};

} // namespace dashboard
