#include "platform/transaction.h"

#include "platform/files.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace dashboard {
namespace {

QVariant parameter_of(const Value& value) {
    if (value.is_null()) return QVariant(QMetaType::fromType<QString>());
    if (value.is_number()) {
        const Decimal number = value.or_zero();
        return number == number.whole() ? QVariant(number.to_int64()) : QVariant(number.to_double());
    }
    // Qt would bind a default-constructed QString as null.
    const QString text = value.or_empty();
    return text.isNull() ? QString("") : text;
}

std::vector<bool> decimal_columns(const QSqlRecord& record) {
    std::vector<bool> decimals;
    for (int column = 0; column < record.count(); ++column)
        decimals.push_back(record.field(column).metaType().id() == QMetaType::Double);
    return decimals;
}

/// ASCII only: Chinese runs its words together, so a password beside Chinese text still stands alone.
bool is_word_character(QChar c) {
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}

/// Masks the password where it stands as a value of its own, as in "PWD=x;", and never inside another word.
QString without_password(QString reason, const QString& password) {
    if (password.isEmpty()) return reason;
    const QString word_character = "[A-Za-z0-9_]";
    QString alone = QRegularExpression::escape(password);
    // A password that begins or ends with a sign is masked even where a word touches that sign.
    if (is_word_character(password.front())) alone.prepend("(?<!" + word_character + ')');
    if (is_word_character(password.back())) alone.append("(?!" + word_character + ')');
    return reason.replace(QRegularExpression(alone), "***");
}

/// Braced, a value may hold any sign: ";" and "=" end nothing inside, and a "}" is doubled.
QString braced(const QString& value) {
    return '{' + QString(value).replace('}', "}}") + '}';
}

/// SQLite takes an empty file for a new database, which has none of the company's tables.
void check_file(const QString& name) {
    const std::optional<FileFault> fault = file_fault(name);
    if (!fault) return;
    switch (fault->cause) {
        case FileFault::missing: throw SqlError("there is no such file");
        case FileFault::folder: throw SqlError("it is a folder, not a file");
        case FileFault::unreadable: throw SqlError("it may not be read: " + fault->reason.toLower());
        case FileFault::empty: throw SqlError("it is empty, not an SQLite database");
    }
}

/// SQLite's primary result code, where its extended codes, as SQLITE_BUSY_SNAPSHOT, have added bits above the eighth.
int primary_code(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

/// Another connection holds a lock that this one needs.
bool is_busy(const QSqlError& error) {
    return primary_code(error) == SQLITE_BUSY;
}

sqlite3* handle_of(const QSqlDatabase& database) {
    return *static_cast<sqlite3* const*>(database.driver()->handle().constData());
}

/// For as long as it lives, a statement on a SQLite file that another program holds locked fails at once.
class LockNotAwaited {
public:
    explicit LockNotAwaited(const QSqlDatabase& database)
        : handle_(database.isOpen() && database.driver()->dbmsType() == QSqlDriver::SQLite ? handle_of(database)
                                                                                           : nullptr) {
        if (handle_) sqlite3_busy_timeout(handle_, 0);
    }
    ~LockNotAwaited() {
        if (handle_) sqlite3_busy_timeout(handle_, lock_wait_ms);
    }
    Q_DISABLE_COPY_MOVE(LockNotAwaited)

private:
    sqlite3* handle_;
};

/// A server's address as "127.0.0.1 port 5432", or its socket file; nothing for an unnamed socket.
std::optional<QString> name_of(const sockaddr_storage& address, socklen_t length) {
    char text[INET6_ADDRSTRLEN] = {};
    switch (address.ss_family) {
        case AF_INET: {
            const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
            inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
            return QString("%1 port %2").arg(text).arg(ntohs(inet.sin_port));
        }
        case AF_INET6: {
            const auto& inet = reinterpret_cast<const sockaddr_in6&>(address);
            inet_ntop(AF_INET6, &inet.sin6_addr, text, sizeof text);
            return QString("%1 port %2").arg(text).arg(ntohs(inet.sin6_port));
        }
        case AF_UNIX: {
            const auto& local = reinterpret_cast<const sockaddr_un&>(address);
            if (length <= offsetof(sockaddr_un, sun_path) || local.sun_path[0] == '\0') return std::nullopt;
            return QFile::decodeName(local.sun_path);
        }
        default: return std::nullopt;
    }
}

/// A descriptor, and the file that it stood for when it was looked at, since a number may be used again.
using Descriptor = std::pair<int, ino_t>;

/// A server that a socket reaches.
struct Peer {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    QString name; ///< As "127.0.0.1 port 5432".
};

/// Whom a socket reaches; nothing where it reaches no server, as one of a pair does.
std::optional<Peer> peer_of(int socket) {
    Peer peer;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer.address), &peer.length) != 0) return std::nullopt;
    const std::optional<QString> name = name_of(peer.address, peer.length);
    if (!name) return std::nullopt;
    peer.name = *name;
    return peer;
}

/// The process's sockets that reach a server, with whom they reach.
std::map<Descriptor, Peer> server_sockets() {
    std::map<Descriptor, Peer> sockets;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failure)) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        struct stat file {};
        if (fstat(descriptor, &file) != 0 || !S_ISSOCK(file.st_mode)) continue;
        if (const std::optional<Peer> server = peer_of(descriptor))
            sockets.emplace(Descriptor{descriptor, file.st_ino}, *server);
    }
    return sockets;
}

/// Whether a PostgreSQL server answers within `wait_ms` on a connection of its own. It is asked whether it encrypts,
/// the first question of every client, which it answers before any login and which costs it nothing; a server that is
/// stopped, or behind a network that has gone silent, does not answer, though its machine may take the connection.
bool answers(const Peer& server, int wait_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    const auto left = [&] {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        return int(std::max<std::int64_t>(rest.count(), 0));
    };
    const int socket = ::socket(server.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    bool answered = false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&server.address), server.length) == 0 ||
        errno == EINPROGRESS) {
        static constexpr unsigned char ssl_request[] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
        pollfd writable{socket, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        pollfd readable{socket, POLLIN, 0};
        char reply = 0;
        answered = poll(&writable, 1, left()) == 1 && getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                   error == 0 &&
                   send(socket, ssl_request, sizeof ssl_request, MSG_NOSIGNAL) == ssize_t(sizeof ssl_request) &&
                   poll(&readable, 1, left()) == 1 && recv(socket, &reply, 1, 0) == 1;
    }
    close(socket);
    return answered;
}

/// A setting that servers before PostgreSQL 14 do not know, and for which they refuse the login.
constexpr QLatin1StringView client_check("client_connection_check_interval");
/// A load's reading on PostgreSQL: one state of the company, in which nothing is written.
constexpr QLatin1StringView reading_level("set transaction isolation level repeatable read, read only");

/// Keywords of the PostgreSQL driver, which other drivers pass over: the driver puts a statement's values in itself
/// and sends it whole, in one round trip, and the server's settings go with the login, which then asks nothing more.
/// A sheet runs each statement once, over many rows, where the server's compiling of it (`jit`) can take longer than
/// the statement itself, and it keeps no compiled statement.
QString postgresql_keywords(bool checks_clients) {
    QString settings = QString("-c lock_timeout=%1 -c statement_timeout=%2 -c jit=off")
                           .arg(lock_wait_ms - server_reply_ms)
                           .arg(statement_limit_ms);
    if (checks_clients) settings += QString(" -c %1=%2").arg(client_check).arg(client_check_ms);
    return ";UseServerSidePrepare=0;pqopt={options='" + settings + "'}";
}

} // namespace

/// Ends a statement that the server leaves unanswered. The driver waits for the answer in a read that no timeout of
/// its own ends, since the server's machine still acknowledges what is sent; shutting the connection's socket down
/// wakes that read, and the statement fails as on a lost connection. A server that can be asked whether it still
/// answers, as PostgreSQL, is asked first: while it answers, it is working on the statement, which it ends itself after
/// statement_limit_ms. A server ends the statement of a socket shut down once it runs again.
class Watchdog {
public:
    /// `ask_ms`: how long the server is waited for when it is asked whether it answers; nothing where it cannot be.
    Watchdog(int socket, Peer server, std::optional<int> ask_ms)
        : socket_(socket), server_(std::move(server)), ask_ms_(ask_ms) {}
    Q_DISABLE_COPY_MOVE(Watchdog)

    /// What a watch does once its time has passed.
    enum class Patience {
        asks, ///< asks the server whether it still answers, where it can, and waits on while it does
        cuts, ///< shuts the socket down
    };

    /// For as long as it lives, the socket is shut down once `wait_ms` have passed, and, where it asks, the server has
    /// left the question unanswered too. Within another watch, it leaves the time to that one.
    class Watch {
    public:
        explicit Watch(Watchdog* dog, int wait_ms = answer_wait_ms, Patience patience = Patience::asks) : dog_(dog) {
            if (!dog_) return;
            const std::scoped_lock lock(dog_->mutex_);
            if (dog_->deadline_) {
                dog_ = nullptr;
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            dog_->deadline_ = now + std::chrono::milliseconds(wait_ms);
            dog_->longest_ = now + std::chrono::milliseconds(statement_limit_ms + answer_wait_ms);
            dog_->started_ = now;
            dog_->wait_ms_ = wait_ms;
            dog_->asks_ = patience == Patience::asks && dog_->ask_ms_;
            ++dog_->watches_;
            dog_->wake_.notify_one();
        }
        ~Watch() {
            if (!dog_) return;
            const std::scoped_lock lock(dog_->mutex_);
            dog_->deadline_.reset();
        }
        Q_DISABLE_COPY_MOVE(Watch)

    private:
        Watchdog* dog_;
    };

    /// True once it has shut the socket down.
    bool fired() const {
        const std::scoped_lock lock(mutex_);
        return fired_;
    }
    QString unanswered() const {
        const std::scoped_lock lock(mutex_);
        return QString("the server at %1 did not answer within %2 s").arg(server_.name).arg(wait_ms_ / 1000);
    }

private:
    void watch(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (!stop.stop_requested()) {
            if (!deadline_) {
                wake_.wait(lock, stop, [&] { return deadline_.has_value(); });
                continue;
            }
            const auto deadline = *deadline_;
            const bool ended = wake_.wait_until(lock, stop, deadline, [&] { return deadline_ != deadline; });
            if (ended || stop.stop_requested()) continue;
            if (asks_ && std::chrono::steady_clock::now() < longest_) {
                const int watch = watches_;
                lock.unlock();
                const bool working = answers(server_, *ask_ms_);
                lock.lock();
                if (watches_ != watch || !deadline_) continue; // the statement has ended meanwhile
                if (working) {
                    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer_wait_ms);
                    continue;
                }
            } else if (asks_) {
                // It answers, but has not ended the statement when it should have.
                wait_ms_ = int(std::chrono::duration_cast<std::chrono::milliseconds>(longest_ - started_).count());
            }
            shutdown(socket_, SHUT_RDWR);
            fired_ = true;
            deadline_.reset();
        }
    }

    const int socket_;
    const Peer server_;
    const std::optional<int> ask_ms_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<std::chrono::steady_clock::time_point> deadline_; ///< Armed while a statement waits.
    std::chrono::steady_clock::time_point started_, longest_;       ///< The last watch's start, and its end at most.
    int wait_ms_ = answer_wait_ms;                                  ///< The last watch's.
    bool asks_ = false;                                             ///< The last watch's.
    int watches_ = 0;                                               ///< Watches so far, to tell them apart.
    bool fired_ = false;
    std::jthread thread_{[this](const std::stop_token& stop) { watch(stop); }}; ///< Last: it uses all of the above.
};

QString still_locked() {
    return QString("another program still holds it locked after a wait of %1 s").arg(lock_wait_ms / 1000);
}

Transaction::Transaction(DataSource source) : source_(std::move(source)) {
    const bool sqlite = source_.driver == DataSource::Driver::sqlite;
    database_ = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QODBC", QUuid::createUuid().toString());
    database_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (sqlite) {
        // Opened as a URI, so that a missing file is an error and not a new, empty company.
        const QUrl file = QUrl::fromLocalFile(QFileInfo(source_.name).absoluteFilePath());
        database_.setDatabaseName(file.toString(QUrl::FullyEncoded) + "?mode=rw");
        database_.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=" + QString::number(lock_wait_ms));
    } else {
        name_server(true);
        database_.setConnectOptions("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=5");
    }
}

void Transaction::name_server(bool checks_clients) {
    // Qt would append the password as it stands, where a ";" in it ends it and starts another attribute.
    const QString name = source_.name + postgresql_keywords(checks_clients);
    database_.setDatabaseName(source_.password.isEmpty() ? name : name + ";PWD=" + braced(source_.password));
}

Transaction::~Transaction() {
    watchdog_.reset();
    const QString connection = database_.connectionName();
    database_ = {};
    QSqlDatabase::removeDatabase(connection);
}

void Transaction::connect() {
    open(Locks::awaited);
}

void Transaction::open(Locks locks) {
    const bool sqlite = source_.driver == DataSource::Driver::sqlite;
    // SQLite says "unable to open database file" alike for a file that is missing, a folder and one without permission.
    if (sqlite) check_file(source_.name);
    watchdog_.reset();
    in_transaction_ = false;
    reading_level_pending_ = false;
    snapshots_.reset();
    const std::map<Descriptor, Peer> sockets_before = sqlite ? std::map<Descriptor, Peer>() : server_sockets();
    const auto login = std::chrono::steady_clock::now();
    if (!database_.open()) {
        // An older server, which then hears of a statement given up only when it sends its answer.
        if (sqlite || !database_.lastError().text().contains(client_check)) fail(database_.lastError());
        name_server(false);
        if (!database_.open()) fail(database_.lastError());
    }
    const auto login_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - login);
    if (!sqlite) {
        // The socket that connecting opened; where another thread connected at the same time, which of the two is
        // this connection's cannot be told, and its statements are not watched.
        std::map<Descriptor, Peer> opened = server_sockets();
        std::erase_if(opened, [&](const auto& socket) { return sockets_before.contains(socket.first); });
        // The question takes fewer round trips than the login did, however far away the server is.
        const std::optional<int> ask_ms = database_.driver()->dbmsType() == QSqlDriver::PostgreSQL
                                              ? std::optional<int>(probe_answer_ms + int(login_ms.count()))
                                              : std::nullopt;
        if (opened.size() == 1)
            watchdog_ = std::make_unique<Watchdog>(opened.begin()->first.first, opened.begin()->second, ask_ms);
        bound_lock_waits();
        answered_ = true;
        return;
    }
    if (!exact_sum_.install(handle_of(database_))) throw SqlError("cannot install the exact sum");

    // SQLite opens any file without a look at it.
    QSqlError error;
    {
        std::optional<LockNotAwaited> not_awaited;
        if (locks == Locks::taken_as_there) not_awaited.emplace(database_);
        QSqlQuery look(database_);
        if (look.exec("select count(1) from sqlite_master")) return;
        error = look.lastError();
    }
    if (is_busy(error) && locks == Locks::taken_as_there) return; // it answered, and the program will let go
    database_.close();
    if (primary_code(error) == SQLITE_NOTADB) throw SqlError("it is not an SQLite database");
    if (is_busy(error)) throw DatabaseLocked(still_locked());
    fail(error);
}

void Transaction::bound_lock_waits() {
    // PostgreSQL's bounds came with the login.
    if (database_.driver()->dbmsType() != QSqlDriver::MSSqlServer) return;
    const Watchdog::Watch watch(watchdog_.get());
    QSqlQuery statement(database_);
    if (!statement.exec("set lock_timeout " + QString::number(lock_wait_ms - server_reply_ms)))
        fail(statement.lastError());
}

void Transaction::disconnect() {
    watchdog_.reset();
    database_.close();
    in_transaction_ = false;
    reading_level_pending_ = false;
    snapshots_.reset();
}

Rows Transaction::select(const Sql& statement) {
    const Watchdog::Watch watch(watchdog_.get()); // rows may come after the statement has run
    QSqlQuery query = run(statement);
    const int columns = query.record().count();
    const std::vector<bool> decimals = decimal_columns(query.record());
    Rows rows;
    while (query.next()) {
        Row& row = rows.emplace_back();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column) row.push_back(value_of(query.value(column), decimals[column]));
    }
    if (query.lastError().isValid()) fail(query.lastError());
    return rows;
}

Row Transaction::select_row(const Sql& query) {
    Rows rows = select(query);
    if (rows.empty()) throw SqlError("the database returned no row");
    return std::move(rows.front());
}

void Transaction::execute(const Sql& statement) {
    run(statement);
}

void Transaction::begin() {
    follow_file(Unconnected::connected);
    // SQLite does not wait for the write lock of a transaction that has read, since the program that holds the lock
    // may be waiting for that reading to end; so the lock is taken before anything is read.
    if (source_.driver == DataSource::Driver::sqlite) return execute("begin immediate");
    ++statement_count_;
    const Watchdog::Watch watch(watchdog_.get());
    if (!database_.transaction()) fail(database_.lastError());
    in_transaction_ = true;
}

void Transaction::commit() {
    ++statement_count_;
    const Watchdog::Watch watch(watchdog_.get());
    if (!database_.commit()) fail(database_.lastError());
    in_transaction_ = false;
}

void Transaction::rollback() {
    const Watchdog::Watch watch(watchdog_.get());
    database_.rollback();
    in_transaction_ = false;
}

bool Transaction::probe() try {
    const LockNotAwaited not_awaited(database_);
    const Watchdog::Watch watch(watchdog_.get(), probe_answer_ms, Watchdog::Patience::cuts);
    select("select count ( 1 ) from config");
    return true;
} catch (const DatabaseLocked&) {
    return true; // it answered, and the program that holds it will let go
} catch (const SqlError&) {
    return false;
}

bool Transaction::keep_alive() try {
    const bool answered_before = answered_;
    if (probe()) return true;
    if (answered_before && !answered_) return false; // the login would wait for that server too
    disconnect();
    open(Locks::taken_as_there);
    return true;
} catch (const SqlError&) {
    return false;
}

QSqlQuery Transaction::run(const Sql& statement) {
    ++statement_count_;
    if (!database_.isOpen()) throw SqlError("not connected to the database");
    exact_sum_.end_statement();

    const Watchdog::Watch watch(watchdog_.get());
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    // The reading's level goes in the same message as its first statement, and answers first.
    const bool sets_level = std::exchange(reading_level_pending_, false);
    if (!query.prepare(sets_level ? QString(reading_level) + ';' + statement.text() : statement.text()))
        fail(query.lastError());
    for (const Value& value : statement.values()) query.addBindValue(parameter_of(value));
    if (!query.exec() || (sets_level && !query.nextResult())) fail(query.lastError());
    return query;
}

Value Transaction::value_of(const QVariant& field, bool is_decimal) const {
    if (field.isNull()) return {};
    switch (field.typeId()) {
        case QMetaType::Double: return exact_sum_.decimal_of(field.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong: return field.toLongLong();
        default:
            // A server sends its decimals as texts, digit for digit.
            if (const Number number = is_decimal ? Decimal::parse(field.toString()) : Number()) return number;
            return field.toString();
    }
}

void Transaction::fail(const QSqlError& error) {
    if (watchdog_ && watchdog_->fired()) {
        answered_ = false;
        throw SqlError(watchdog_->unanswered());
    }
    const QString reason = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (source_.driver == DataSource::Driver::sqlite && is_busy(error)) throw DatabaseLocked(reason.simplified());
    throw SqlError(without_password(reason.simplified(), source_.password));
}

// A load's reading, and the file at the path.

namespace {

/// Whether this process holds `path` open, as a connection does its log.
bool held_open(const QString& path) {
    struct stat file {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failure)) {
        struct stat held {};
        if (fstat(std::atoi(entry.path().filename().c_str()), &held) == 0 && held.st_dev == file.st_dev &&
            held.st_ino == file.st_ino)
            return true;
    }
    return false;
}

/// A connection in WAL mode to a file that has been moved away or removed leaves the log and its index at the path:
/// SQLite checkpoints no file that is gone. Whatever file comes to the path would be read through them, the old
/// company's pages in place of its own, and have them written into it. They are the old file's where this connection
/// still holds them.
void remove_stale_log(sqlite3* handle, const QString& path) {
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(handle, "pragma journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        wal = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
    sqlite3_finalize(mode);
    if (!wal) return;
    for (const char* suffix : {"-wal", "-shm"})
        if (held_open(path + suffix)) QFile::remove(path + suffix);
}

} // namespace

bool Transaction::in_transaction() const {
    if (source_.driver != DataSource::Driver::sqlite) return in_transaction_;
    return database_.isOpen() && !sqlite3_get_autocommit(handle_of(database_));
}

bool Transaction::follow_file(Unconnected unconnected) {
    if (source_.driver != DataSource::Driver::sqlite || in_transaction()) return false;
    if (!database_.isOpen() && unconnected == Unconnected::left) return false;
    if (database_.isOpen()) {
        sqlite3* const handle = handle_of(database_);
        int moved = 0;
        if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return false;
        remove_stale_log(handle, QFileInfo(source_.name).absoluteFilePath());
    }
    reconnect();
    return true;
}

void Transaction::reconnect() {
    disconnect();
    try {
        connect();
    } catch (const SqlError& error) {
        if (source_.driver != DataSource::Driver::sqlite) throw;
        // The file that was open may be gone, and the user learns which one is meant.
        const QString reason = QString("cannot open %1: %2").arg(source_.name, error.what());
        if (dynamic_cast<const DatabaseLocked*>(&error)) throw DatabaseLocked(reason);
        throw SqlError(reason);
    }
}

void Transaction::begin_reading() {
    const QSqlDriver::DbmsType server = database_.driver()->dbmsType();
    const Watchdog::Watch watch(watchdog_.get());
    QSqlQuery setting(database_);
    if (server == QSqlDriver::MSSqlServer) {
        // Where the database does not allow it, the setting is taken and the first read fails; so it is asked first.
        if (!snapshots_)
            snapshots_ =
                setting.exec("select snapshot_isolation_state from sys.databases where database_id = db_id()") &&
                setting.next() && setting.value(0).toInt() == 1;
        if (*snapshots_ && !setting.exec("set transaction isolation level snapshot")) fail(setting.lastError());
    }
    if (!database_.transaction()) fail(database_.lastError());
    in_transaction_ = true;
    // Set before the first read, which takes the snapshot; the driver sends its begin with that read too.
    reading_level_pending_ = server == QSqlDriver::PostgreSQL;
}

void Transaction::end_reading(bool commit) {
    const Watchdog::Watch watch(watchdog_.get());
    if (commit && !database_.commit()) fail(database_.lastError()); // and the reading rolls back
    if (!commit) database_.rollback();
    in_transaction_ = false;
    reading_level_pending_ = false;
    // The level is the session's, which a save would otherwise go on with.
    if (snapshots_.value_or(false)) QSqlQuery(database_).exec("set transaction isolation level read committed");
}

Transaction::Reading::Reading(Transaction& sqlca) : sqlca_(sqlca) {
    sqlca_.follow_file();
    // Not connected, the load's first statement says so.
    own_ = sqlca_.database_.isOpen() && !sqlca_.in_transaction();
    if (own_) sqlca_.begin_reading();
    open_ = own_;
}

Transaction::Reading::~Reading() {
    if (open_) sqlca_.end_reading(false);
}

void Transaction::Reading::end() {
    if (!open_) return;
    sqlca_.end_reading(true);
    open_ = false;
}

void Transaction::Reading::again(const std::function<void()>& meanwhile) {
    if (open_) sqlca_.end_reading(false);
    open_ = false;
    meanwhile();
    if (own_) sqlca_.begin_reading();
    open_ = own_;
}

MappedReading::MappedReading(Transaction& sqlca) : database_(sqlca.database()) {
    if (!database_.isOpen() || database_.driver()->dbmsType() != QSqlDriver::SQLite) return;
    QSqlQuery setting(database_);
    if (!setting.exec("pragma mmap_size") || !setting.next()) return;
    before_ = setting.value(0).toLongLong();
    QSqlQuery(database_).exec("pragma mmap_size = " + QString::number(whole_file));
}

MappedReading::~MappedReading() {
    if (before_ && database_.isOpen()) QSqlQuery(database_).exec("pragma mmap_size = " + QString::number(*before_));
}

} // namespace dashboard
