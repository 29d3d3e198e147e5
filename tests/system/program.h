#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace dashboard {

/// The real erp-dashboards, on a machine without a display, in a new home folder that is also its working folder.
class Program {
public:
    struct Outcome {
        int status; ///< -1 when it crashed or hung.
        QString output;
        QStringList errors; ///< The lines of standard error.
        QJsonObject dump;   ///< What it wrote to "dump.json".
    };

    Program();

    Outcome run(const QStringList& arguments);
    /// Runs it with `--dump`.
    Outcome dump(const QStringList& arguments) { return run(arguments + QStringList{"--dump", "dump.json"}); }
    /// From now on file permissions hold for it, even if the tests run as root.
    void drop_privileges();
    /// From now on a write that makes a file larger than this fails, as on a full disk; 0 lifts the limit. Not with
    /// drop_privileges(), which it undoes.
    void limit_file_size(qint64 bytes);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    QProcess process_;
};

} // namespace dashboard
