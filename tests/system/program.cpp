/*
 * Starts the program under test as a child process through one reused QProcess and gathers its
 * status, output, error lines and JSON dump into an Outcome. What sets the path, the user or the
 * limits changes that QProcess and lasts for later runs of the same object, while the public
 * environment is read anew at each run. The shell variants put sh in the program's place for one
 * run and pass the program's path as $0.
 */
#include "tests/system/program.h"

#include "tests/support/files.h"
#include "tests/system/ordinary_user.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>

#include <sys/resource.h>

#include <csignal>

namespace dashboard {

Program::Program() {
    for (const QString& name : environment.keys())
        if (name.startsWith("XDG_") || name.startsWith("QT_") || name.endsWith("DISPLAY")) environment.remove(name);
    environment.insert("HOME", home.path());
    process_.setProgram(ERP_DASHBOARDS);
    process_.setWorkingDirectory(home.path());
}

Program::Outcome Program::run(const QStringList& arguments, const std::function<void(QProcess&)>& user) {
    const QString dump = home.filePath("dump.json");
    // A dump left by an earlier run would be taken for this one's where the program writes none.
    QFile::remove(dump);

    process_.setArguments(arguments);
    process_.setProcessEnvironment(environment);
    process_.start();
    const bool started = process_.waitForStarted();
    if (started && user) user(process_);
    // The user may have seen it finish.
    const bool exited = started && (process_.state() == QProcess::NotRunning || process_.waitForFinished(150'000)) &&
                        process_.exitStatus() == QProcess::NormalExit;
    return {.status = exited ? process_.exitCode() : -1,
            .output = process_.readAllStandardOutput(),
            .errors = QString(process_.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
            .dump = QJsonDocument::fromJson(content_of(dump)).object()};
}

Program::Outcome Program::run_in_shell(const QString& script, const QStringList& arguments) {
    drop_privileges();
    return run_script(script, arguments);
}

Program::Outcome Program::run_with_bytes(const QStringList& arguments, const QStringList& variables) {
    const auto quoted = [](const QString& text) {
        // printf turns \377 into a single byte, which a QString argument could not carry. Other
        // text stands in single quotes and so must hold none itself.
        return text.contains('\\') ? "\"$(printf '" + text + "')\"" : "'" + text + "'";
    };
    QString command;
    for (const QString& variable : variables)
        command += variable.section('=', 0, 0) + '=' + quoted(variable.section('=', 1)) + ' ';
    // With exec the shell becomes the program, so status and process id are the program's own.
    command += "exec \"$0\"";
    for (const QString& argument : arguments) command += ' ' + quoted(argument);
    return run_script(command);
}

Program::Outcome Program::run_script(const QString& script, const QStringList& arguments) {
    const QString program = process_.program();
    process_.setProgram("sh");
    Outcome outcome = run(QStringList{"-c", script, program} + arguments);
    process_.setProgram(program);
    return outcome;
}

void Program::drop_privileges() {
    // The build folder may be closed to other users.
    process_.setProgram(home.filePath("erp-dashboards"));
    // QFile::copy does not replace an existing file, so a second call keeps the first copy.
    QFile::copy(ERP_DASHBOARDS, process_.program());
    give_to_ordinary_user(home.path());
    run_as_ordinary_user(process_);
}

void Program::fill_disk(qint64 room) {
    // The modifier runs in the child before the program starts, so the limit does not bind the
    // tests. QProcess holds one modifier: a later call replaces it.
    process_.setChildProcessModifier([room] {
        limit_file_size(room);
        // As a shell's ulimit leaves it, where the first write beyond the limit ends a program that does not ignore the
        // signal.
        std::signal(SIGXFSZ, SIG_DFL);
    });
}

void Program::limit_open_files(int soft, int hard) {
    process_.setChildProcessModifier([soft, hard] {
        const rlimit limit{.rlim_cur = rlim_t(soft), .rlim_max = rlim_t(hard)};
        setrlimit(RLIMIT_NOFILE, &limit);
    });
}

std::optional<pid_t> stopped_child_of(qint64 parent, const std::function<bool()>& ready) {
    for (const QDeadlineTimer deadline(60'000); !deadline.hasExpired(); QThread::msleep(20)) {
        const QByteArray children = content_of(QString("/proc/%1/task/%1/children").arg(parent)).trimmed();
        if (children.isEmpty() || !ready()) continue;
        const pid_t child = children.split(' ').front().toInt();
        const QByteArray status = content_of(QString("/proc/%1/stat").arg(child));
        // The state follows the name in brackets, which may hold brackets too, so the last one
        // counts: "7 (a) b) T 1" gives "T".
        const QByteArray state = status.mid(status.lastIndexOf(')') + 2, 1);
        if (state == "t" || state == "T") return child;
    }
    return std::nullopt;
}

} // namespace dashboard
