#pragma once

#include "platform/transaction.h"

#include <QProcess>
#include <QTemporaryDir>

namespace dashboard {

/// A throw-away PostgreSQL server on a free port of the loopback interface. Failures throw std::runtime_error.
class Postgres {
public:
    /// Starts on `port`, or on a port that is free; where another program takes it first, on another that is free.
    explicit Postgres(std::optional<quint16> port = std::nullopt);
    ~Postgres() { stop(); }

    /// Starts again on the same port, which connections name.
    void start();
    /// Cuts every connection.
    void stop();

    /// Replaces the server's tables by those of a SQLite database.
    void copy_from(Transaction& ledger);
    DataSource source() const;

private:
    /// False when another program holds the port.
    bool listen();
    void launch(QProcess& process, const QString& tool, const QStringList& arguments) const;
    void run(const QString& tool, const QStringList& arguments, const QString& input) const;

    QTemporaryDir folder_;
    const QString password_;
    QString port_;
    QProcess server_;
};

} // namespace dashboard
