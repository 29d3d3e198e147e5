#include "bench/growth/scratch_server.h"

#include <QDir>
#include <QTcpServer>
#include <QUuid>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace dashboard {
namespace {

/// PostgreSQL does not run as root; where the benchmark does, "nobody" runs it.
constexpr uid_t nobody = 65534;

/// A program of the newest server that Debian keeps, off the path, or else one on the path.
QString server_program(const QString& name) {
    QDir versions("/usr/lib/postgresql");
    const QStringList newest = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    return newest.isEmpty() ? name : versions.filePath(newest.front() + "/bin/" + name);
}

void finish(QProcess& process, const QString& tool) {
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error((tool + ": " + process.readAll()).toStdString());
}

} // namespace

ScratchServer::ScratchServer(const QString& folder)
    : folder_(folder + "/server-XXXXXX"), password_(QUuid::createUuid().toString(QUuid::Id128)) {
    QTcpServer free;
    free.listen(QHostAddress::LocalHost);
    port_ = QString::number(free.serverPort());
    free.close(); // for the server, which is started at once
    QFile password(folder_.filePath("password"));
    if (!password.open(QIODevice::WriteOnly) || password.write(password_.toUtf8()) != password_.size())
        throw std::runtime_error("cannot write the server's password into " + folder_.path().toStdString());
    password.close();
    if (geteuid() == 0) {
        // The server's folder is reached through `folder`, which the others may then pass but not read.
        if (!QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ExeOther))
            throw std::runtime_error("cannot open the way to " + folder_.path().toStdString());
        for (const QString& file : {folder_.path(), password.fileName()})
            if (chown(QFile::encodeName(file), nobody, nobody) != 0)
                throw std::runtime_error("cannot give away " + file.toStdString());
    }
    // The C locale orders texts by their code points, as SQLite does.
    QProcess initdb;
    launch(
        initdb, "initdb",
        {"--username=erp", "--pwfile=password", "--auth=scram-sha-256", "--encoding=UTF8", "--locale=C", "--no-sync"});
    finish(initdb, "initdb");
    launch(server_, "postgres", {"-h", "127.0.0.1", "-p", port_, "-k", "", "-F"});
    QByteArray log;
    while (!log.contains("ready to accept connections")) {
        if (!server_.waitForReadyRead(60'000)) throw std::runtime_error("postgres: " + log.toStdString());
        log += server_.readAll();
    }
    // The driver would log each connection into the temporary folder by the system's settings.
    QFile settings(folder_.filePath("odbcinst.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=0\n");
    qputenv("ODBCSYSINI", QFile::encodeName(folder_.path()));
}

ScratchServer::~ScratchServer() {
    if (server_.state() != QProcess::Running) return;
    kill(pid_t(server_.processId()), SIGINT);
    server_.waitForFinished(-1);
}

void ScratchServer::psql(const QString& script, const std::function<bool(QProcess&)>& input) const {
    QProcess process;
    launch(
        process, "psql",
        {"--no-psqlrc", "--quiet", "--set=ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", port_, "-U", "erp", "postgres"});
    process.write(script.toUtf8());
    while (input && input(process)) {
        // What the pipe does not take at once waits in memory; a copy of millions of rows is let out as it goes.
        while (process.bytesToWrite() > (8 << 20)) process.waitForBytesWritten(-1);
    }
    finish(process, "psql");
}

DataSource ScratchServer::source() const {
    return {DataSource::Driver::odbc,
            "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port_ + ";Database=postgres;Uid=erp", password_};
}

void ScratchServer::launch(QProcess& process, const QString& tool, const QStringList& arguments) const {
    process.setEnvironment({"PGDATA=data", "PGPASSWORD=" + password_, "PGCLIENTENCODING=UTF8"});
    process.setWorkingDirectory(folder_.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] {
        sigset_t none; // the benchmark leaves its own ending signals to one of its threads
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(127);
        prctl(PR_SET_PDEATHSIG, SIGQUIT); // gone with the benchmark, however that ends
    });
    process.start(server_program(tool), arguments);
}

} // namespace dashboard
