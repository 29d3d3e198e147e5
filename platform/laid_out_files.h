#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

namespace dashboard {

/// A file that the program lays out in the application folder, such as a page or a picture.
struct LaidOutFile {
    QString name; ///< Relative to the folder, such as "view/dashboard.js".
    QByteArray content;
    /// Whether a file found there is as a version of the program laid it out before any kept a record of it.
    std::function<bool(const QByteArray& found)> laid_out_before;
};

/// Writes the files into `folder`. A file that is there is replaced as long as it is still as this program laid it
/// out last, by the folder's "laid-out.sha256", which records that in the form that sha256sum reads; one that the
/// record does not list, as long as it is as an earlier version laid it out. Any other is the user's: one that was
/// changed, is no regular file, as a folder, or is a symbolic link, whatever it points to. It stays, and ours is
/// written beside it as "NAME.new"; a "NAME.new" equal to its file is removed. Where "NAME.new" cannot be written, the
/// user's file serves alone, and `not_put_beside` is given its path and the system's reason. A file that cannot be
/// read, as where no more files may be open, may be either, and stays as it is; `not_read` is given its path and the
/// system's reason. Where that is the record, no file is laid out. Nothing is written through a file that is a
/// link, a "NAME.new" and the record included; a folder that is a link is the user's move of it, and is followed. A
/// file that the record lists and that is missing from a folder that may not be written, as one shared read-only, is
/// left to the sheet that reads it. Each file appears whole or not at all, and a full disk leaves the earlier one; what
/// killed writes of these files, of ours beside them and of the record left is removed first. A pipe or a device
/// there is the user's too, and is neither read nor written.
/// Returns the paths of the files kept whose "NAME.new" was written or changed now. Throws std::runtime_error, with
/// the system's reason, when a file cannot be written; the record is then left as it was.
QStringList lay_out_files(const QString& folder, const std::vector<LaidOutFile>& files,
                          const std::function<void(const QString& kept, const QString& reason)>& not_put_beside = {},
                          const std::function<void(const QString& path, const QString& reason)>& not_read = {});

/// In hexadecimal.
QByteArray sha256_of(const QByteArray& content);

} // namespace dashboard
