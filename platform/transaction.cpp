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

#include <sqlite3.h>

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

} // namespace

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
    if (!database_.open()) fail(database_.lastError());
    if (!sqlite) return;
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

void Transaction::disconnect() {
    database_.close();
}

Rows Transaction::select(const Sql& statement) {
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
    if (!database_.transaction()) fail(database_.lastError());
}

void Transaction::commit() {
    ++statement_count_;
    if (!database_.commit()) fail(database_.lastError());
}

void Transaction::rollback() {
    database_.rollback();
}

bool Transaction::probe() try {
    const LockNotAwaited not_awaited(database_);
    select("select count ( 1 ) from config");
    return true;
} catch (const DatabaseLocked&) {
    return true; // it answered, and the program that holds it will let go
} catch (const SqlError&) {
    return false;
}

bool Transaction::keep_alive() try {
    if (probe()) return true;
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

void Transaction::fail(const QSqlError& error) const {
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
