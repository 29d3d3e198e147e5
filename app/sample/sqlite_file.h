#pragma once

#include <QString>

#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dashboard::sample {

/// A prepared statement that is run once for each call, with the call's arguments bound.
class Statement {
public:
    Statement(sqlite3* database, const QByteArray& text);

    void operator()(const auto&... values) {
        int parameter = 0;
        (bind(++parameter, values), ...);
        step();
        reset();
    }
    /// The first column of the first row; empty for null.
    QByteArray first_value();

private:
    void bind(int parameter, std::string_view text);
    void bind(int parameter, int number);
    void bind(int parameter, double number);
    void step();
    void reset();

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

/// A SQLite file for writing millions of rows: a Transaction prepares each statement anew. What has not been committed
/// is rolled back on closing. Failures throw SqlError with the system's reason where the system failed, and
/// DatabaseLocked where another program holds the file for longer than a Transaction waits.
class SqliteFile {
public:
    enum class Open { existing, created };

    /// The path ":memory:" opens a new database in memory.
    SqliteFile(const QString& path, Open open);

    /// Runs statements separated by ";".
    void run(const QByteArray& script);
    QByteArray select_value(const QByteArray& query) { return Statement(database_.get(), query).first_value(); }
    /// `target` reads "table (column, column)".
    Statement insert_into(const QByteArray& target);
    /// The whole database, as a file of it holds it.
    QByteArray content();

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

} // namespace dashboard::sample
