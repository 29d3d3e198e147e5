#include "app/capture.h"
#include "app/catalog.h"
#include "app/stand_in_host.h"
#include "bench/growth/growing_company.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <iostream>

// Each sheet's load, on SQLite and on a PostgreSQL server of the benchmark's own, as the sample company grows: a table
// for the README.

namespace dashboard {
namespace {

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
void load_all(const DataSource& source, QDate today, int loads, std::map<QString, Loads>& table) {
    const QTemporaryDir folder;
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

    const ScratchServer server;
    std::vector<qint64> sizes;
    std::map<QString, Loads> table;
    for (const QString& wanted : parser.value("documents").split(',')) {
        const QTemporaryDir folder;
        const QString file = folder.filePath("company.db");
        sizes.push_back(write_grown_company(file, today, wanted.toLongLong()));
        std::cerr << thousands(sizes.back()).toStdString() << " documents\n";
        {
            Transaction company{{.name = file}};
            company.connect();
            copy_company(company, server);
        }
        std::map<QString, Loads> sqlite, postgres;
        load_all({.name = file}, today, loads, sqlite);
        load_all(server.source(), today, loads, postgres);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    try {
        return dashboard::run(application.arguments());
    } catch (const std::exception& error) {
        std::cerr << "dashboard-growth: " << error.what() << '\n';
        return 1;
    }
}
