#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>
#include <optional>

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

    /// Runs it, and meanwhile `user`, which is given the running program and may wait for it to end.
    Outcome run(const QStringList& arguments, const std::function<void(QProcess& program)>& user = {});
    /// Runs `script` in a shell whose "$0" is the program and "$@" `arguments`, as the ordinary user, who cannot
    /// replace what the machine has in /dev whatever the program does.
    Outcome run_in_shell(const QString& script, const QStringList& arguments = {});
    /// Runs it with arguments, and with variables such as "HOME=…" set, that may hold any byte: a text with a backslash
    /// is printf's format.
    Outcome run_with_bytes(const QStringList& arguments, const QStringList& variables = {});
    /// Runs it with `--dump`.
    Outcome dump(const QStringList& arguments) { return run(arguments + QStringList{"--dump", "dump.json"}); }
    /// From now on file permissions hold for it, even if the tests run as root.
    void drop_privileges();
    /// From now on each file that it writes takes at most `room` bytes, as on a disk that is full.
    void fill_disk(qint64 room);
    /// From now on it starts with these limits of open files, as a shell's `ulimit -n` or a service's settings leave.
    void limit_open_files(int soft, int hard);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    /// Runs `script` in a shell whose "$0" is the program and "$@" `arguments`.
    Outcome run_script(const QString& script, const QStringList& arguments = {});

    QProcess process_;
};

/// The first process below `parent` once it has stopped, where `ready` holds too; none where it does not within a
/// minute. A traced process stops for a moment at each call that is traced, too.
std::optional<pid_t> stopped_child_of(
    qint64 parent, const std::function<bool()>& ready = [] { return true; });

} // namespace dashboard
