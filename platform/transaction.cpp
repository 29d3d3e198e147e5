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
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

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

/// An empty file is an empty database.
void check_file(const QString& name) {
    const std::optional<FileFault> fault = file_fault(name);
    if (!fault) return;
    switch (fault->cause) {
        case FileFault::missing: throw SqlError("there is no such file");
        case FileFault::folder: throw SqlError("it is a folder, not a file");
        case FileFault::unreadable: throw SqlError("it may not be read: " + fault->reason.toLower());
        case FileFault::empty: return;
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

/// A descriptor, and the file that it stood for when it was looked at, since a number may be used again.
using Descriptor = std::pair<int, ino_t>;

/// Whom a socket reaches, as "127.0.0.1 port 5432"; nothing where it reaches no server, as one of a pair does.
std::optional<QString> server_of(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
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

/// The process's sockets that reach a server, with whom they reach.
std::map<Descriptor, QString> server_sockets() {
    std::map<Descriptor, QString> sockets;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failure)) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        struct stat file {};
        if (fstat(descriptor, &file) != 0 || !S_ISSOCK(file.st_mode)) continue;
        if (const std::optional<QString> server = server_of(descriptor))
            sockets.emplace(Descriptor{descriptor, file.st_ino}, *server);
    }
    return sockets;
}

} // namespace

/// Ends a statement that the server leaves unanswered. The driver waits for the answer in a read that no timeout of
/// its own ends, since the server's machine still acknowledges what is sent; shutting the connection's socket down
/// wakes that read, and the statement fails as on a lost connection.
class Watchdog {
public:
    Watchdog(int socket, QString server) : socket_(socket), server_(std::move(server)) {}
    Q_DISABLE_COPY_MOVE(Watchdog)

    /// For as long as it lives, the socket is shut down once `wait_ms` have passed. Within another watch, it leaves
    /// the time to that one.
    class Watch {
    public:
        explicit Watch(Watchdog* dog, int wait_ms = answer_wait_ms) : dog_(dog) {
            if (!dog_) return;
            const std::scoped_lock lock(dog_->mutex_);
            if (dog_->deadline_) {
                dog_ = nullptr;
                return;
            }
            dog_->deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
            dog_->wait_ms_ = wait_ms;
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
        return QString("the server at %1 did not answer within %2 s").arg(server_).arg(wait_ms_ / 1000);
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
            shutdown(socket_, SHUT_RDWR);
            fired_ = true;
            deadline_.reset();
        }
    }

    const int socket_;
    const QString server_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<std::chrono::steady_clock::time_point> deadline_; ///< Armed while a statement waits.
    int wait_ms_ = answer_wait_ms;                                  ///< The last watch's.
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
        // Qt would append the password as it stands, where a ";" in it ends it and starts another attribute.
        database_.setDatabaseName(source_.password.isEmpty() ? source_.name
                                                             : source_.name + ";PWD=" + braced(source_.password));
        database_.setConnectOptions("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=5");
    }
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
    const std::map<Descriptor, QString> sockets_before = sqlite ? std::map<Descriptor, QString>() : server_sockets();
    if (!database_.open()) fail(database_.lastError());
    if (!sqlite) {
        // The socket that connecting opened; where another thread connected at the same time, which of the two is
        // this connection's cannot be told, and its statements are not watched.
        std::map<Descriptor, QString> opened = server_sockets();
        std::erase_if(opened, [&](const auto& socket) { return sockets_before.contains(socket.first); });
        if (opened.size() == 1)
            watchdog_ = std::make_unique<Watchdog>(opened.begin()->first.first, opened.begin()->second);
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
    const QString wait = QString::number(lock_wait_ms - server_reply_ms);
    QString setting;
    switch (database_.driver()->dbmsType()) {
        // A sheet runs each statement once, over many rows, where the server's compiling of it can take longer than
        // the statement itself: it would compile each anew, as it keeps no compiled statement.
        case QSqlDriver::PostgreSQL: setting = "set lock_timeout = " + wait + "; set jit = off"; break;
        case QSqlDriver::MSSqlServer: setting = "set lock_timeout " + wait; break;
        default: return;
    }
    const Watchdog::Watch watch(watchdog_.get());
    QSqlQuery statement(database_);
    if (!statement.exec(setting)) fail(statement.lastError());
}

void Transaction::disconnect() {
    watchdog_.reset();
    database_.close();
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
    // SQLite does not wait for the write lock of a transaction that has read, since the program that holds the lock
    // may be waiting for that reading to end; so the lock is taken before anything is read.
    if (source_.driver == DataSource::Driver::sqlite) return execute("begin immediate");
    ++statement_count_;
    const Watchdog::Watch watch(watchdog_.get());
    if (!database_.transaction()) fail(database_.lastError());
}

void Transaction::commit() {
    ++statement_count_;
    const Watchdog::Watch watch(watchdog_.get());
    if (!database_.commit()) fail(database_.lastError());
}

void Transaction::rollback() {
    const Watchdog::Watch watch(watchdog_.get());
    database_.rollback();
}

bool Transaction::probe() try {
    const LockNotAwaited not_awaited(database_);
    const Watchdog::Watch watch(watchdog_.get(), probe_answer_ms);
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
    if (!query.prepare(statement.text())) fail(query.lastError());
    for (const Value& value : statement.values()) query.addBindValue(parameter_of(value));
    if (!query.exec()) fail(query.lastError());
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
