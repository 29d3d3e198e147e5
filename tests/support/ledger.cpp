/*
 * Builds the test database and steers it through SQLite's C interface, past Transaction, so that
 * scripts run here do not pass through its methods. The refusing and the recording are hooks on
 * the raw handle of the open connection, and they get this object as their context.
 */
#include "tests/support/ledger.h"

#include "platform/files.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

namespace dashboard {
namespace {

// Qt's driver wraps the pointer in a QVariant, whose data is thus the address of a sqlite3*. The
// connection has to be open.
sqlite3* handle_of(const Transaction& sqlca) {
    return *static_cast<sqlite3* const*>(sqlca.database().driver()->handle().constData());
}

} // namespace

Ledger::Ledger() {
    // A company's file is never empty, so the tables are there before the connection.
    const std::optional<QByteArray> schema = read_file(HOST_SCHEMA);
    sqlite3* made = nullptr;
    // The script is joined as it stands, so the schema has to end its last statement with ";"
    // before "commit".
    const bool written = schema && sqlite3_open(QFile::encodeName(file), &made) == SQLITE_OK &&
                         sqlite3_exec(made, "begin;" + *schema + "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(made);
    if (!written) throw std::runtime_error("cannot set up the ledger");
    sqlca.connect();
    run("pragma synchronous = off");
}

void Ledger::run(const QString& script) {
    if (sqlite3_exec(handle_of(sqlca), script.toUtf8(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(handle_of(sqlca)));
}

void Ledger::fail_statement(int nth) {
    // With 7 statements counted so far, 1 dooms whatever is prepared while the count stands at 8.
    doomed_statement_ = sqlca.statement_count() + nth;
    refused_ = false;
    // Once: what follows it before the next statement counts, as a load's reading ending, is not that statement.
    const auto authorize = [](void* self, int action, const char* detail, const char*, const char*, const char*) {
        auto& ledger = *static_cast<Ledger*>(self);
        // A rollback is let through, so that the code under test can still undo its work after the
        // refusal.
        const bool rollback = action == SQLITE_TRANSACTION && qstrcmp(detail, "ROLLBACK") == 0;
        if (ledger.sqlca.statement_count() != ledger.doomed_statement_ || rollback || ledger.refused_) return SQLITE_OK;
        ledger.refused_ = true;
        return SQLITE_DENY;
    };
    sqlite3_set_authorizer(handle_of(sqlca), authorize, this);
}

void Ledger::record_statements() {
    const auto record = [](unsigned, void* self, void*, void* text) {
        static_cast<Ledger*>(self)->recorded_statements << static_cast<const char*>(text);
        return 0;
    };
    // The text is the statement as written, with its placeholders and not the values bound to
    // them.
    sqlite3_trace_v2(handle_of(sqlca), SQLITE_TRACE_STMT, record, this);
}

} // namespace dashboard
