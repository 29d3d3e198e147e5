/*
 * Starts a private Xvfb and runs the current test again as a child process drawing on it. The
 * XServer constructor sets either display or failure, so callers check failure first. The server
 * ends with its object, which therefore has to outlive the child.
 */
#include "tests/support/x_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace dashboard {

XServer::XServer(QSize screen) {
    const QString program = QStandardPaths::findExecutable("Xvfb");
    if (program.isEmpty()) {
        failure = "no X server: Xvfb is not installed";
        return;
    }
    // The server picks a free display number itself, and writes it once it takes clients.
    const QString depth = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
    // The temporary file has no name until it is opened.
    log_.open();
    process_.setStandardErrorFile(log_.fileName());
    // The display number arrives on standard output, which process_ reads; -noreset keeps the
    // server from resetting when its last client leaves.
    process_.start(program, {"-displayfd", "1", "-screen", "0", depth, "-nolisten", "tcp", "-noreset"});
    const QDeadlineTimer deadline(30'000);
    // Waits for a whole line, so that a partly written number is not taken, and gives up when the
    // server exits or 30 seconds pass.
    while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && !deadline.hasExpired())
        process_.waitForReadyRead(int(deadline.remainingTime()));
    const QString number = QString::fromLatin1(process_.readLine()).trimmed();
    if (!number.isEmpty()) {
        display = ':' + number;
        return;
    }
    failure = process_.state() == QProcess::NotRunning
                  ? "no X server: Xvfb stopped: " + QString::fromLocal8Bit(log_.readAll()).trimmed()
                  : QString("no X server: Xvfb gave no display within 30 s");
}

XServer::~XServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10'000)) process_.kill();
    process_.waitForFinished();
}

bool runs_again_on_x_server() {
    // The child started below runs on xcb and returns here, which ends the recursion.
    if (QGuiApplication::platformName() == "xcb") return false;
    const XServer server;
    if (!server.failure.isEmpty()) {
        // GTEST_SKIP returns from a void function, hence the lambda.
        [&] { GTEST_SKIP() << server.failure.toStdString(); }();
        return true;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcess again;
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name()), "-platform", "xcb",
                 "-display", server.display});
    const bool finished = again.waitForFinished(240'000);
    const QString output = QString::fromLocal8Bit(again.readAll());
    // The exit code alone is not enough: it is also 0 when the child skips the test or its filter
    // matches none.
    EXPECT_TRUE(finished && again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."))
        << "on the X server " << server.display.toStdString() << ":\n"
        << output.toStdString();
    return true;
}

} // namespace dashboard
