#pragma once

#include "platform/transaction.h"

#include <QProcess>
#include <QTemporaryDir>

#include <condition_variable>
#include <thread>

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

    /// How a server goes: as its administrator stops it, at once, or as a crash of its main process leaves it.
    enum class Ending { fast, immediate, killed };
    /// Ends the server as `ending` says.
    void end(Ending ending);

    /// Stops the server's processes for as long as it lives: connections stay open, and nothing answers, as behind a
    /// lost network or on a frozen host. After `longest` it lets them go on by itself, so that a test whose program
    /// waits for the server without end fails instead of hanging.
    class Stopped {
    public:
        Stopped(const Postgres& server, std::chrono::milliseconds longest);
        ~Stopped();
        Q_DISABLE_COPY_MOVE(Stopped)

        /// False once `longest` has passed and the processes go on.
        bool still() const;

    private:
        void signal(int number) const;

        std::vector<pid_t> processes_;
        mutable std::mutex mutex_;
        std::condition_variable ended_;
        bool ending_ = false;
        bool went_on_ = false;
        std::thread rescue_;
    };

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
