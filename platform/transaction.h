#pragma once

#include "platform/exact_sum.h"
#include "platform/sql.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <stdexcept>

namespace dashboard {

/// Where the database is.
struct DataSource {
    enum class Driver { sqlite, odbc };

    Driver driver = Driver::sqlite;
    QString name;     ///< An existing SQLite file, or an ODBC data source or connection string.
    QString password; ///< ODBC only.
};

/// A statement failed; what() is the database's reason. No row and a null sum are not failures.
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

/// Another program holds the SQLite file locked, and did so longer than the statement waited.
class DatabaseLocked : public SqlError {
public:
    using SqlError::SqlError;
};

/// How long a statement waits for another program's lock: on a SQLite file, on PostgreSQL and on SQL Server.
constexpr int lock_wait_ms = 5000;
/// Why a SQLite file could not be used after that wait.
QString still_locked();
/// How long a statement over ODBC waits for an answer before the program asks the server, on a connection of its own,
/// whether it still answers at all; no longer than for a lock. A server that has stopped, or that a lost network hides,
/// is never heard to go.
constexpr int answer_wait_ms = lock_wait_ms;
/// A server gives up a lock this much sooner, so that its own reason comes back before the wait for an answer ends.
constexpr int server_reply_ms = 250;
/// How long a probe waits for the server: it asks for nothing that takes time, and the window waits for it. The
/// question that a statement's wait asks on a connection of its own waits as long and as long again as the login took,
/// which that question, of fewer round trips, fits in however distant the server is.
constexpr int probe_answer_ms = 1000;
/// How long a PostgreSQL server works on one statement before it ends the statement itself and says why. While it
/// answers the question of a statement's wait, the statement is waited for that long, and the answer wait after it.
constexpr int statement_limit_ms = 60'000;
/// How soon a PostgreSQL server ends the statement of a connection whose client has gone, or has given it up, once the
/// server runs again.
constexpr int client_check_ms = 1000;

class Watchdog;

/// The host's connection, `sqlca`. Every operation that can fail throws SqlError, so that a failure cannot be taken
/// for a figure. Statements commit by themselves unless begin() came first.
class Transaction {
public:
    explicit Transaction(DataSource source);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void connect();
    void disconnect();

    /// Runs a query; there may be no row.
    Rows select(const Sql& query);
    /// Runs a query of aggregates, which always has exactly one row.
    Row select_row(const Sql& query);
    /// Runs an insert, update or delete.
    void execute(const Sql& statement);

    /// On a SQLite file, takes the write lock at once, waiting for another program's as a statement does; the file is
    /// the one at its path then, connected where it was not, as follow_file() makes it.
    void begin();
    void commit();
    /// Never fails: a connection that is lost has rolled back already.
    void rollback();
    /// Whether a transaction is open: one that begin() began, the host's own, or a reading's.
    bool in_transaction() const;

    class Reading;

    /// Whether follow_file() connects where it is not connected.
    enum class Unconnected { left, connected };
    /// On a SQLite file, connects again where the file at its path is no longer the one that is open: another has been
    /// put in its place, as a restore or a copy does, or it is gone. Answers whether it connected; where that fails, it
    /// throws SqlError as reconnect() does. A transaction that is open is left alone, on the file that it began on.
    bool follow_file(Unconnected unconnected = Unconnected::left);
    /// Disconnects and connects; on a SQLite file, the reason of a failure names the file.
    void reconnect();

    /// Asks the database, since a connection looks open long after its server has gone. It does not wait for another
    /// program's lock on a SQLite file: a busy database is there, and the user-interface thread must not stop for it.
    /// A server that leaves it unanswered for probe_answer_ms is taken as gone.
    bool probe();
    /// Probes and, if need be, connects again, neither of them waiting for a lock, nor connecting again to a server
    /// that has just left the probe unanswered. False when the database cannot be reached.
    bool keep_alive();
    /// False from a statement or probe that the server left unanswered, as the question whether it still answers, until
    /// a connect succeeds: the connection has been closed then, and connecting to a server that does not answer waits
    /// 5 s for the login.
    bool answered() const { return answered_; }

    /// Statements sent so far, those of begin() and commit() included; a Reading's are not.
    int statement_count() const { return statement_count_; }
    QSqlDatabase database() const { return database_; }

private:
    /// What connecting makes of a SQLite file that another program holds locked.
    enum class Locks {
        awaited,        ///< waits as a statement does, then fails
        taken_as_there, ///< answers at once, connected: the file is there
    };

    /// Names the server for the driver, with the setting that servers before PostgreSQL 14 lack or without it.
    void name_server(bool checks_clients);
    void open(Locks locks);
    void begin_reading();
    /// Commits or rolls back a reading; a rollback never fails.
    void end_reading(bool commit);
    /// Has the server wait for a lock as long as SQLite does, where the driver tells which server it is.
    void bound_lock_waits();
    QSqlQuery run(const Sql& statement);
    Value value_of(const QVariant& field, bool is_decimal) const;
    [[noreturn]] void fail(const QSqlError& error);

    DataSource source_;
    ExactSum exact_sum_;
    QSqlDatabase database_;
    int statement_count_ = 0;
    bool answered_ = true;
    bool in_transaction_ = false;        ///< Over ODBC, begun and not yet ended.
    bool reading_level_pending_ = false; ///< A reading on PostgreSQL has begun, and its first statement is to come.
    std::optional<bool> snapshots_;      ///< On SQL Server, whether the database allows snapshot isolation.
    std::unique_ptr<Watchdog> watchdog_; ///< Over ODBC, while connected.
};

/// Holds one state of the database for every statement from its making until end(), whatever other programs commit
/// meanwhile, so that the figures of one load agree with each other: a deferred read transaction on a SQLite file, in
/// WAL and in the rollback journal alike, `repeatable read, read only` on PostgreSQL, and snapshot isolation on SQL
/// Server where the database allows it (elsewhere each statement reads what was committed when it ran). In the rollback
/// journal, another program's write waits until the reading ends. Within a transaction that is open already, as the
/// host's own, it reads in that one and neither begins nor ends it. Its begin and commit are not counted among the
/// statements: they ask nothing of the ledger.
class Transaction::Reading {
public:
    explicit Reading(Transaction& sqlca);
    /// Rolls back what end() has not ended, as after a failed load.
    ~Reading();
    Q_DISABLE_COPY_MOVE(Reading)

    /// Commits; throws SqlError.
    void end();
    /// False within a transaction that is not the reading's own, or on a database that is not connected.
    bool is_own() const { return own_; }
    /// Ends its own transaction, runs `meanwhile`, in which other programs' writes come in, and begins another, which
    /// reads the state after them.
    void again(const std::function<void()>& meanwhile);

private:
    Transaction& sqlca_;
    bool own_ = false;
    bool open_ = false; ///< Its own transaction has begun and not yet ended.
};

/// Maps a SQLite file into memory for as long as it lives, then gives the connection back the setting it had. That
/// pays only for work that reads most of the file several times over; a server is left alone. Its two pragmas are not
/// counted among the statements: they ask nothing of the ledger, and a server is never sent them.
class MappedReading {
public:
    explicit MappedReading(Transaction& sqlca);
    ~MappedReading();
    Q_DISABLE_COPY_MOVE(MappedReading)

private:
    /// Bytes; more than any ledger that is read this way, and SQLite lowers it to its own limit.
    static constexpr qint64 whole_file = 2'000'000'000;

    QSqlDatabase database_;
    std::optional<qint64> before_; ///< Nothing when the setting could not be read, and so is left alone.
};

} // namespace dashboard
