#include "tests/system/program.h"

#include "platform/files.h"
#include "tests/system/ordinary_user.h"

#include <QJsonDocument>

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

Program::Outcome Program::run(const QStringList& arguments) {
    const QString dump = home.filePath("dump.json");
    QFile::remove(dump);

    process_.setArguments(arguments);
    process_.setProcessEnvironment(environment);
    process_.start();
    const bool exited = process_.waitForFinished(150'000) && process_.exitStatus() == QProcess::NormalExit;
    return {.status = exited ? process_.exitCode() : -1,
            .output = process_.readAllStandardOutput(),
            .errors = QString(process_.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
            .dump = QJsonDocument::fromJson(read_file(dump).value_or(QByteArray())).object()};
}

void Program::drop_privileges() {
    // The build folder may be closed to other users.
    process_.setProgram(home.filePath("erp-dashboards"));
    QFile::copy(ERP_DASHBOARDS, process_.program());
    give_to_ordinary_user(home.path());
    run_as_ordinary_user(process_);
}

void Program::limit_file_size(qint64 bytes) {
    process_.setChildProcessModifier([bytes] {
        // The write fails with EFBIG, where the system would stop the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{.rlim_cur = bytes > 0 ? rlim_t(bytes) : RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

} // namespace dashboard
