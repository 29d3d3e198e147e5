/*
 * Gives tests a read-only folder or a small disk by real mounts, which last as long as their
 * objects. A mount that fails marks the test as failed but does not stop it.
 */
#include "tests/support/mounts.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace dashboard {
namespace {

void mount_or_fail(const char* source, const QByteArray& target, const char* type, unsigned long flags,
                   const QByteArray& options = {}) {
    if (mount(source, target.constData(), type, flags, options.isEmpty() ? nullptr : options.constData()) != 0)
        ADD_FAILURE() << "cannot mount " << target.toStdString() << ": " << std::strerror(errno);
}

} // namespace

ReadOnlyMount::ReadOnlyMount(const QString& folder) : folder_(QFile::encodeName(folder)) {
    mount_or_fail(folder_.constData(), folder_, nullptr, MS_BIND);
    // Linux ignores the read-only flag while it makes a bind mount, so a second call has to set it
    // on the mount just made.
    mount_or_fail(nullptr, folder_, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY);
}

ReadOnlyMount::~ReadOnlyMount() {
    // Detaching works even while a file in the folder is still open.
    umount2(folder_.constData(), MNT_DETACH);
}

SmallDisk::SmallDisk(qint64 bytes) {
    mount_or_fail("tmpfs", QFile::encodeName(folder_.path()), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=" + QByteArray::number(bytes));
}

void SmallDisk::fill() const {
    QFile filler(filePath(".filler"));
    // Unbuffered, so that a full disk shows in the result of write() itself, which ends the loop.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) continue;
}

SmallDisk::~SmallDisk() {
    umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

} // namespace dashboard
