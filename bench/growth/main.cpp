#include "app/capture.h"
#include "app/catalog.h"
#include "app/stand_in_host.h"
#include "bench/growth/growing_company.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

// Each sheet's load, on SQLite and on a PostgreSQL server of the benchmark's own, as the sample company grows: a table
// for the README.

namespace dashboard {
namespace {

sigset_t ending_signals;
std::mutex ending; ///< Held once one of them has come, until the program ends.

struct Loads {
    int statements = 0;
    std::vector<double> seconds; ///< Of each company size.
};

/// The median of `loads` loads, each on a connection of its own, so that nothing cached by the database library counts.
double median_load(Host& host, const CatalogEntry& entry, int loads, int& statements) {
    std::vector<double> seconds;
    for (int i = 0; i < loads; ++i) {
        host.sqlca.disconnect();
        host.sqlca.connect();
        const LoadedSheet sheet = load_sheet(host, entry, entry.form == CatalogEntry::web ? "" : "ZP-0001");
        seconds.push_back(sheet.load_ms / 1000);
        statements = sheet.statements;
    }
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

/// Loads every sheet from `source`, adding its time to `table`.
void load_all(const QString& work, const DataSource& source, QDate today, int loads, std::map<QString, Loads>& table) {
    const QTemporaryDir folder(work + "/app-XXXXXX");
    const Options options{.user = "admin", .today = today, .app_dir = folder.path(), .dump = "unattended"};
    Transaction sqlca{source};
    sqlca.connect();
    StandInHost host(sqlca, options);
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form == CatalogEntry::panel) continue;
        Loads& row = table[entry.name];
        row.seconds.push_back(median_load(host, entry, loads, row.statements));
        std::cerr << "  " << entry.name << " " << row.seconds.back() << " s\n";
    }
}

QString thousands(qint64 number) {
    return QLocale(QLocale::English).toString(number);
}

void print(const std::vector<qint64>& sizes, const std::map<QString, Loads>& table) {
    std::string header = "| sheet | statements |", rule = "|---|--:|";
    for (const qint64 size : sizes) {
        header += " SQLite, " + thousands(size).toStdString() + " | PostgreSQL |";
        rule += "--:|--:|";
    }
    std::cout << header << '\n' << rule << '\n';
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form == CatalogEntry::panel) continue;
        const Loads& row = table.at(entry.name);
        std::cout << "| " << entry.name << " | " << row.statements << " |";
        for (const double seconds : row.seconds)
            std::cout << ' ' << QString::number(seconds, 'f', 2).toStdString() << " s |";
        std::cout << '\n';
    }
}

/// Whether a process has ended, though its parent has not yet asked how.
bool has_ended(pid_t process) {
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = status.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

/// Sets a thread to wait for the signals that end the benchmark, which main() has blocked: on one, it stops the server,
/// removes the benchmark's folder with the companies of gigabytes in it, and ends the program.
void leave_nothing_behind(const QString& work, pid_t server) {
    std::thread([work, server] {
        int number = 0;
        sigwait(&ending_signals, &number);
        ending.lock();
        kill(server, SIGINT);
        for (int tries = 0; tries < 1000 && !has_ended(server); ++tries) QThread::msleep(10);
        QDir(work).removeRecursively();
        _exit(128 + number);
    }).detach();
}

int run(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Loads each sheet on SQLite and on PostgreSQL as the sample company grows.");
    parser.addHelpOption();
    parser.addOptions({{"documents", "The sizes of the company, in documents.", "N,N,...", "100000,500000"},
                       {"loads", "Loads of each sheet, of which the median counts.", "K", "3"},
                       {"today", "The company's last day.", "yyyy-mm-dd", "2025-12-31"}});
    parser.process(arguments);
    const QDate today = QDate::fromString(parser.value("today"), Qt::ISODate);
    const int loads = parser.value("loads").toInt();
    if (!today.isValid() || loads < 1) parser.showHelp(2);

    const QTemporaryDir work;
    const ScratchServer server(work.path());
    leave_nothing_behind(work.path(), server.process());
    std::vector<qint64> sizes;
    std::map<QString, Loads> table;
    for (const QString& wanted : parser.value("documents").split(',')) {
        const QTemporaryDir folder(work.filePath("company-XXXXXX"));
        const QString file = folder.filePath("company.db");
        sizes.push_back(write_grown_company(file, today, wanted.toLongLong()));
        std::cerr << thousands(sizes.back()).toStdString() << " documents\n";
        {
            Transaction company{{.name = file}};
            company.connect();
            copy_company(company, server);
        }
        std::map<QString, Loads> sqlite, postgres;
        load_all(work.path(), {.name = file}, today, loads, sqlite);
        load_all(work.path(), server.source(), today, loads, postgres);
        for (auto& [name, row] : sqlite) {
            table[name].statements = row.statements;
            table[name].seconds.push_back(row.seconds.front());
            table[name].seconds.push_back(postgres[name].seconds.front());
        }
    }
    print(sizes, table);
    return 0;
}

} // namespace
} // namespace dashboard

int main(int argc, char** argv) {
    // Before any thread starts, so that every thread leaves them to the one that waits for them.
    sigemptyset(&dashboard::ending_signals);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&dashboard::ending_signals, number);
    pthread_sigmask(SIG_BLOCK, &dashboard::ending_signals, nullptr);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    int status = 1;
    try {
        status = dashboard::run(application.arguments());
    } catch (const std::exception& error) {
        // What a signal made fail is not reported: the thread that took it ends the program once it has cleaned up.
        const std::scoped_lock ended(dashboard::ending);
        std::cerr << "dashboard-growth: " << error.what() << '\n';
    }
    const std::scoped_lock ended(dashboard::ending);
    return status;
}
