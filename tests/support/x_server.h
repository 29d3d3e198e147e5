#pragma once

#include <QProcess>
#include <QSize>
#include <QTemporaryFile>

namespace dashboard {

/// An X server of its own (Xvfb) for as long as this lives, on a display number that no other server holds.
class XServer {
public:
    explicit XServer(QSize screen = {1280, 720});
    ~XServer();
    Q_DISABLE_COPY_MOVE(XServer)

    /// What DISPLAY is set to for a client of this server, such as ":5"; empty where no server could start.
    QString display;
    /// Why no server started, beginning "no X server", so that a test can skip with it; empty when one did.
    QString failure;

private:
    QTemporaryFile log_; ///< What the server says on standard error, which no one reads while it runs.
    QProcess process_;
};

/// Where this program draws without X, runs the current test again in a new process of it, with the xcb platform on
/// an X server of its own, takes that outcome for the test's own, and answers true; where no X server can start, the
/// test is skipped with the reason. In that new process it answers false, and the test goes on there.
bool runs_again_on_x_server();

} // namespace dashboard
