#include "app/sample/company.h"

#include "app/sample/books.h"
#include "app/sample/sqlite_file.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dashboard {
namespace {

using sample::SqliteFile;

/// The host's schema in two scripts, since indexing full tables is much faster than filling indexed ones.
struct Schema {
    QByteArray tables;
    QByteArray indexes;
};

Schema host_schema() {
    const QByteArray script =
        read_file(":/host-schema.sql").value_or(QByteArray()).replace("create table", "create table if not exists");
    const qsizetype first_index = script.indexOf("create index");
    return {script.first(first_index), script.sliced(first_index)};
}

void drop_all_but_settings(SqliteFile& file) {
    file.run(
        file.select_value("select group_concat('drop table ' || quote(name), ';') from sqlite_master "
                          "where type = 'table' and name <> 'dashpanel'"));
}

void write_first_settings(SqliteFile& file) {
    file.insert_into(
        "dashpanel (userid, saledate, buypercent, makeplan, planwf, bossdate, saletarget, profittarget, "
        "buytarget, storedate, storesort, makedate, defaultpage)")("admin", "今年", "Y", "Y", "Y", "按年", 1200, 400,
                                                                   700, "今年", "电机;水泵;风机;五金件;电子料;", "今年",
                                                                   "sale");
}

/// One transaction on the file itself: a program that has it open sees the old books or the new, and one that starts
/// at the same moment waits and then finds nothing to do.
void keep_books(const QString& path, QDate today, CompanySize size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    SqliteFile file(path);
    file.run("pragma secure_delete = off; pragma cache_size = -200000; begin immediate");
    const qint64 kept_up_to = file.select_value("pragma user_version").toLongLong();
    if (kept_up_to == today.toJulianDay()) return;

    const Schema schema = host_schema();
    drop_all_but_settings(file);
    file.run(schema.tables);
    if (kept_up_to == 0) write_first_settings(file);
    sample::write_books(file, today, size);
    file.run(schema.indexes + "pragma user_version = " + QByteArray::number(today.toJulianDay()) + "; commit");
}

} // namespace

void write_company(const QString& sqlite_file, QDate today, CompanySize size) {
    QFile::remove(sqlite_file);
    keep_books(sqlite_file, today, size);
}

void refresh_sample_company(const QString& sqlite_file, QDate today) {
    keep_books(sqlite_file, today, {});
}

} // namespace dashboard
