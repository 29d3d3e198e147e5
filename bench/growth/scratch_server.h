#pragma once

#include "platform/transaction.h"

#include <QProcess>
#include <QTemporaryDir>

namespace dashboard {

/// A PostgreSQL server of its own for as long as it lives: in a temporary folder within `folder`, on a free port of the
/// loopback interface, with a password made for it. Failures throw std::runtime_error.
class ScratchServer {
public:
    explicit ScratchServer(const QString& folder);
    ~ScratchServer();
    Q_DISABLE_COPY_MOVE(ScratchServer)

    /// Runs a psql script, `input` fed to it as it asks: `input` is called until it answers false.
    void psql(const QString& script, const std::function<bool(QProcess&)>& input = {}) const;
    DataSource source() const;
    pid_t process() const { return pid_t(server_.processId()); }

private:
    void launch(QProcess& process, const QString& tool, const QStringList& arguments) const;

    QTemporaryDir folder_;
    QString password_;
    QString port_;
    QProcess server_;
};

} // namespace dashboard
