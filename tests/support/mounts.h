#pragma once

#include <QTemporaryDir>

// Folders that the system itself refuses to write, or holds on a disk of their own that fills up. Mounting them takes
// a test run as root.

namespace dashboard {

/// Holds `folder` read-only, as a folder shared read-only is, while it lives.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

private:
    QByteArray folder_;
};

/// A new folder on a disk of its own that holds `bytes`, and then says "No space left on device", while it lives.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    /// Takes the room that is left with a file of its own.
    void fill() const;

private:
    QTemporaryDir folder_;
};

} // namespace dashboard
