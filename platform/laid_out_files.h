#pragma once

#include <QByteArray>
#include <QString>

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

/// Writes the files into `folder`. A file that is there is replaced as long as it is still as this program or an
/// earlier version laid it out; one that was changed stays, and the file is written beside it as "NAME.new", as is
/// a "NAME.new" that is already there. The folder's "laid-out.sha256" records what was laid out, in the form that
/// sha256sum reads. Each file appears whole or not at all. Throws std::runtime_error when a file cannot be written.
void lay_out_files(const QString& folder, const std::vector<LaidOutFile>& files);

/// In hexadecimal.
QByteArray sha256_of(const QByteArray& content);

} // namespace dashboard
