#include "app/sample/company.h"

#include "app/sample/books.h"
#include "app/sample/sqlite_file.h"
#include "platform/files.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cerrno>

namespace dashboard {
namespace {

using sample::SqliteFile;
using sample::Statement;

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

/// Fills a file, in the transaction that it has begun, with the books up to `today`, and commits. A first company also
/// gets the first user's settings.
void write_up_to(SqliteFile& file, QDate today, CompanySize size, bool first) {
    const Schema schema = host_schema();
    drop_all_but_settings(file);
    file.run(schema.tables);
    if (first) write_first_settings(file);
    sample::write_books(file, today, size);
    file.run(schema.indexes + "pragma user_version = " + QByteArray::number(today.toJulianDay()) + "; commit");
}

qint64 kept_up_to(SqliteFile& file) {
    return file.select_value("pragma user_version").toLongLong();
}

/// The day that the books are kept up to, as the connection reads them. It is the host's statement, not one that a
/// sheet sends.
qint64 kept_up_to(sqlite3* database) {
    return Statement(database, "pragma user_version").first_value().toLongLong();
}

enum class Place { replacing, where_none_is };

/// Writes a new company into `path`, where no program sees it before it is whole. Nothing of it is left where it fails.
/// A first one is put in place only where no file is, and never over one that another program has put there
/// meanwhile, which may be open already, and whose settings would be lost with it. Answers whether it put it in place.
bool write_new(const QString& path, QDate today, CompanySize size, Place place) {
    // First in memory: SQLite does not always keep what the system said of a write that it refused.
    SqliteFile books(":memory:", SqliteFile::Open::created);
    books.run("begin");
    write_up_to(books, today, size, true);

    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::optional<QString> failure =
        place == Place::replacing ? write_file(path, books.content()) : write_new_file(path, books.content());
    if (failure && place == Place::where_none_is && *failure == system_reason(EEXIST)) return false;
    if (failure) throw SqlError(*failure);
    return true;
}

/// One transaction on the file itself, which other programs may have open: they see the old books or the new, and one
/// that starts at the same moment waits and then finds nothing to do. A failure leaves the old books.
void refresh_in_place(const QString& path, QDate today) {
    SqliteFile file(path, SqliteFile::Open::existing);
    file.run("pragma secure_delete = off; pragma cache_size = -200000");
    if (kept_up_to(file) == today.toJulianDay()) return;
    file.run("begin immediate");
    const qint64 kept = kept_up_to(file);
    if (kept != today.toJulianDay()) write_up_to(file, today, {}, kept == 0);
}

/// Removes what writes of the company at `path` left when they were killed. An earlier version wrote a first one as
/// "NAME.new-" and eight hexadecimal digits and renamed it at once; one that has not been written for an hour is left.
void remove_leftovers_of(const QString& path) {
    const QFileInfo file(path);
    remove_leftovers(file.absolutePath(), [&](const QString& name) { return name == file.fileName(); });
    const QRegularExpression earlier(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) + R"(\.new-[0-9a-f]{8})"));
    const QDateTime written_before = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& left : QDir(file.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
        if (earlier.match(left.fileName()).hasMatch() && left.lastModified() < written_before)
            QFile::remove(left.filePath());
}

} // namespace

void write_company(const QString& sqlite_file, QDate today, CompanySize size) {
    write_new(sqlite_file, today, size, Place::replacing);
}

void refresh_sample_company(const QString& sqlite_file, QDate today) {
    remove_leftovers_of(sqlite_file);
    if (QFileInfo::exists(sqlite_file) || !write_new(sqlite_file, today, {}, Place::where_none_is))
        refresh_in_place(sqlite_file, today);
}

void read_sample_company(Transaction& sqlca, Transaction::Reading& reading, const QString& sqlite_file, QDate today,
                         const std::function<void()>& read) {
    const QSqlDatabase database = sqlca.database();
    if (!database.isOpen()) return read(); // which says so
    sqlite3* const handle = *static_cast<sqlite3* const*>(database.driver()->handle().constData());
    // The first read of the reading, which holds the books from then on. Another program may date them again between
    // this one's write and its reading, though hardly twice.
    for (int writes = 0; kept_up_to(handle) != today.toJulianDay(); ++writes) {
        // Written by this program, they would wait for the transaction, which holds them.
        if (!reading.is_own()) throw SqlError("they are of another day, and a transaction that is open keeps them so");
        if (writes == 2) throw SqlError("other programs keep writing it for other days");
        reading.again([&] { refresh_sample_company(sqlite_file, today); });
    }
    read();
}

} // namespace dashboard
