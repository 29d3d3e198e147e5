#include "app/sample/sqlite_file.h"

#include "platform/files.h"
#include "platform/transaction.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace dashboard::sample {
namespace {

void check(sqlite3* database, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    if (result == SQLITE_BUSY) throw DatabaseLocked(still_locked());
    // SQLite's own words, such as "disk I/O error", do not say what the system refused. It is full where the system
    // has no space, and keeps no number then.
    if (result == SQLITE_FULL) throw SqlError(system_reason(ENOSPC));
    const bool system_failed = result == SQLITE_IOERR || result == SQLITE_CANTOPEN;
    if (system_failed && sqlite3_system_errno(database) != 0)
        throw SqlError(system_reason(sqlite3_system_errno(database)));
    throw SqlError(sqlite3_errmsg(database));
}

/// Tries for another program's lock every millisecond, as often after a long wait as at its start, where SQLite's own
/// wait tries less and less often: among programs that take turns at writing the company, one that has waited long
/// would hardly ever find it free.
int wait_for_lock(void*, int tries) {
    if (tries >= lock_wait_ms) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

} // namespace

Statement::Statement(sqlite3* database, const QByteArray& text) : statement_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    check(database, sqlite3_prepare_v2(database, text, -1, &prepared, nullptr));
    statement_.reset(prepared);
}

QByteArray Statement::first_value() {
    step();
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), 0));
}

void Statement::bind(int parameter, std::string_view text) {
    // No copy: the arguments of a call outlive its step.
    sqlite3_bind_text(statement_.get(), parameter, text.data(), int(text.size()), SQLITE_STATIC);
}

void Statement::bind(int parameter, int number) {
    sqlite3_bind_int(statement_.get(), parameter, number);
}

void Statement::bind(int parameter, double number) {
    sqlite3_bind_double(statement_.get(), parameter, number);
}

void Statement::step() {
    check(sqlite3_db_handle(statement_.get()), sqlite3_step(statement_.get()));
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
}

SqliteFile::SqliteFile(const QString& path, Open open) : database_(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int create = open == Open::created ? SQLITE_OPEN_CREATE : 0;
    const int result =
        sqlite3_open_v2(path.toUtf8(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | create, nullptr);
    database_.reset(opened);
    check(opened, result);
    sqlite3_busy_handler(opened, wait_for_lock, nullptr);
}

void SqliteFile::run(const QByteArray& script) {
    check(database_.get(), sqlite3_exec(database_.get(), script, nullptr, nullptr, nullptr));
}

QByteArray SqliteFile::content() {
    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> bytes(sqlite3_serialize(database_.get(), "main", &size, 0),
                                                                sqlite3_free);
    if (!bytes) throw SqlError("out of memory");
    return QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(size));
}

Statement SqliteFile::insert_into(const QByteArray& target) {
    return {database_.get(),
            "insert into " + target + " values (?" + QByteArray(", ?").repeated(target.count(',')) + ")"};
}

} // namespace dashboard::sample
