#include "app/sample/sqlite_file.h"

#include "platform/transaction.h"

#include <sqlite3.h>

namespace dashboard::sample {
namespace {

constexpr int lock_timeout_ms = 30'000;

void check(sqlite3* database, int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw SqlError(sqlite3_errmsg(database));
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

SqliteFile::SqliteFile(const QString& path) : database_(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    database_.reset(opened);
    check(opened, result);
    sqlite3_busy_timeout(opened, lock_timeout_ms);
}

void SqliteFile::run(const QByteArray& script) {
    check(database_.get(), sqlite3_exec(database_.get(), script, nullptr, nullptr, nullptr));
}

Statement SqliteFile::insert_into(const QByteArray& target) {
    return {database_.get(),
            "insert into " + target + " values (?" + QByteArray(", ?").repeated(target.count(',')) + ")"};
}

} // namespace dashboard::sample
