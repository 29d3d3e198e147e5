#include "tests/system/postgres.h"

#include "tests/system/ordinary_user.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QUuid>

#include <csignal>

namespace dashboard {
namespace {

/// Debian keeps the server's programs off the path.
QString path_of(const QString& tool) {
    const QFileInfoList versions = QDir("/usr/lib/postgresql").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    return versions.isEmpty() ? tool : versions.last().filePath() + "/bin/" + tool;
}

QString free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QString::number(probe.serverPort());
}

/// The psql command that fills a table with the rows of its namesake in `ledger`.
QString copy_command(Transaction& ledger, const QString& table) {
    QString command = "copy " + table + " from stdin (format csv);\n";
    QSqlQuery rows("select * from " + table, ledger.database());
    const int columns = rows.record().count();
    while (rows.next()) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << (rows.isNull(column) ? QString() : '"' + rows.value(column).toString().replace('"', "\"\"") + '"');
        command += cells.join(',') + '\n';
    }
    return command + "\\.\n";
}

/// The system's settings may have the driver log each connection into the temporary folder; a connection string can
/// turn that off, but the driver logs its disconnection by those settings again. So the tests, and the programs that
/// they start, read the driver's settings from a file of their own.
void keep_the_driver_quiet() {
    static const QTemporaryDir settings;
    static const bool written = [] {
        QFile file(settings.filePath("odbcinst.ini"));
        file.open(QIODevice::WriteOnly);
        file.write("[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=0\n");
        return qputenv("ODBCSYSINI", QFile::encodeName(settings.path()));
    }();
    Q_UNUSED(written)
}

} // namespace

Postgres::Postgres(std::optional<quint16> port) : password_(QUuid::createUuid().toString(QUuid::Id128)) {
    keep_the_driver_quiet();
    QFile password(folder_.filePath("password"));
    password.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    password.write(password_.toUtf8());
    give_to_ordinary_user(folder_.path());

    // The C locale orders texts by their code points, as SQLite does.
    run("initdb",
        {"--username=erp", "--pwfile=password", "--auth=scram-sha-256", "--encoding=UTF8", "--locale=C", "--no-sync"},
        {});
    // A port found free is let go before the server takes it, and a test that starts its own at the same time may
    // take it first.
    port_ = port ? QString::number(*port) : free_port();
    for (int tries = 1; !listen(); ++tries) {
        if (tries == 10) throw std::runtime_error("postgres: found no port that stayed free");
        port_ = free_port();
    }
}

void Postgres::start() {
    // The processes that a killed server leaves end by themselves, and until then a new one may not start.
    for (int tries = 1;; ++tries) try {
            if (!listen()) throw std::runtime_error("postgres: another program holds port " + port_.toStdString());
            return;
        } catch (const std::runtime_error&) {
            if (tries == 20) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
}

bool Postgres::listen() {
    launch(server_, "postgres", {"-h", "127.0.0.1", "-p", port_, "-k", "", "-F"});
    QByteArray log;
    while (!log.contains("ready to accept connections")) {
        const bool more = server_.waitForReadyRead(60'000);
        log += server_.readAll();
        if (more) continue;
        // It gives up at once where it cannot have its port.
        server_.waitForFinished(5'000);
        if (server_.state() == QProcess::NotRunning && log.contains("Address already in use")) return false;
        throw std::runtime_error("postgres: " + log.toStdString());
    }
    return true;
}

void Postgres::stop() {
    if (server_.state() != QProcess::Running) return;
    kill(pid_t(server_.processId()), SIGINT);
    server_.waitForFinished();
}

void Postgres::end(Ending ending) {
    if (server_.state() != QProcess::Running) return;
    const int signal_of[] = {SIGINT, SIGQUIT, SIGKILL};
    kill(pid_t(server_.processId()), signal_of[int(ending)]);
    server_.waitForFinished();
}

Postgres::Stopped::Stopped(const Postgres& server, std::chrono::milliseconds longest) {
    const auto main = pid_t(server.server_.processId());
    if (main <= 0) throw std::runtime_error("postgres: not running");
    processes_.push_back(main);
    // Its children, which serve the connections; a stopped server starts no other.
    for (const QString& process : QDir("/proc").entryList(QDir::Dirs)) {
        QFile status("/proc/" + process + "/stat");
        if (!status.open(QIODevice::ReadOnly)) continue;
        // The parent is the second field after the name, which is in parentheses and may hold any sign.
        const QByteArray line = status.readAll();
        const QList<QByteArray> after_name = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after_name.size() > 1 && after_name[1].toInt() == main) processes_.push_back(process.toInt());
    }
    signal(SIGSTOP);
    rescue_ = std::thread([this, longest] {
        std::unique_lock lock(mutex_);
        if (ended_.wait_for(lock, longest, [this] { return ending_; })) return;
        went_on_ = true;
        signal(SIGCONT);
    });
}

Postgres::Stopped::~Stopped() {
    {
        const std::scoped_lock lock(mutex_);
        ending_ = true;
    }
    ended_.notify_one();
    rescue_.join();
    signal(SIGCONT);
}

bool Postgres::Stopped::still() const {
    const std::scoped_lock lock(mutex_);
    return !went_on_;
}

void Postgres::Stopped::signal(int number) const {
    for (const pid_t process : processes_) kill(process, number);
}

void Postgres::copy_from(Transaction& ledger) {
    QString script = "drop schema public cascade; create schema public;\n";
    for (const Row& object : ledger.select("select type, name, sql from sqlite_master order by type desc")) {
        script += object[2].or_empty() + ";\n";
        if (object[0] == "table") script += copy_command(ledger, object[1].or_empty());
    }
    run("psql", {"--no-psqlrc", "--set=ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", port_, "-U", "erp", "postgres"},
        script + "analyze;");
}

DataSource Postgres::source() const {
    return {DataSource::Driver::odbc,
            "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port_ + ";Database=postgres;Uid=erp", password_};
}

void Postgres::launch(QProcess& process, const QString& tool, const QStringList& arguments) const {
    process.setEnvironment({"PGDATA=data", "PGPASSWORD=" + password_, "PGCLIENTENCODING=UTF8"});
    process.setWorkingDirectory(folder_.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    run_as_ordinary_user(process);
    process.start(path_of(tool), arguments);
}

void Postgres::run(const QString& tool, const QStringList& arguments, const QString& input) const {
    QProcess process;
    launch(process, tool, arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        throw std::runtime_error((tool + ": " + process.readAll()).toStdString());
}

} // namespace dashboard
