#pragma once

#include "platform/transaction.h"

#include <QProcess>
#include <QTemporaryDir>

namespace dashboard {

/// A throw-away PostgreSQL server on a free port of the loopback interface. Failures throw std::runtime_error.
class Postgres {
public:
    Postgres();
    ~Postgres() { stop(); }

    void start();
    /// Cuts every connection.
    void stop();

    /// Replaces the server's tables by those of a SQLite database.
    void copy_from(Transaction& ledger);
    DataSource source() const;

private:
    void launch(QProcess& process, const QString& tool, const QStringList& arguments) const;
    void run(const QString& tool, const QStringList& arguments, const QString& input) const;

    QTemporaryDir folder_;
    const QString password_;
    QString port_;
    QProcess server_;
};

} // namespace dashboard
