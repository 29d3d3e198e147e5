#include "app/sample/company.h"
#include "app/stand_in_host.h"
#include "boards/frame/dashboard_sheet.h"
#include "platform/text.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"
#include "tests/system/figures.h"
#include "tests/system/program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <gmock/gmock.h>
#include <sys/syscall.h>

#include <csignal>

namespace dashboard {
namespace {

using namespace testing;

/// The stand-in host, noting its warnings instead of showing them.
class NotingHost : public StandInHost {
public:
    using StandInHost::StandInHost;

    void f_showwarn(const QString& text) override { warnings << text; }

    QStringList warnings;
};

/// Programs of other days on one sample company, each with its own `--today`.
class OtherDays : public Test {
protected:
    void SetUp() override {
        alone = program.dump(boss_of(today));
        ASSERT_EQ(alone.status, 0);
    }

    static QStringList boss_of(const char* day) { return {"--today", day, "--open", "w_view_boss"}; }

    /// Another program of another day, which writes the books for its day.
    Program::Outcome other_day() { return program.dump(boss_of("2025-01-15")); }

    Program program;
    const char* const today = "2025-06-30";
    const QString data = program.home.filePath(".local/share/erp-dashboards");
    const QString company = data + "/sample-company.db";
    Program::Outcome alone;
};

TEST_F(OtherDays, ACaptureShowsTheBooksOfItsOwnDayWhenAnotherDayIsWrittenAfterItsLook) {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
    QProcess capture;
    capture.setProcessEnvironment(program.environment);
    capture.setWorkingDirectory(program.home.path());
    // Stopped once it has looked at the day of the books, when it lets go of the file, and before it reads them.
    capture.start(strace, QStringList{"-f", "-qq", "-o", "/dev/null", "-P", company, "-e", "trace=close", "-e",
                                      "inject=close:signal=SIGSTOP:when=1", ERP_DASHBOARDS} +
                              boss_of(today) + QStringList{"--dump", "capture.json"});
    ASSERT_TRUE(capture.waitForStarted());
    const std::optional<pid_t> looked = stopped_child_of(capture.processId());
    ASSERT_TRUE(looked) << "it never looked at the books";

    const Program::Outcome other = other_day();
    ASSERT_EQ(other.status, 0);
    ASSERT_THAT(differences(figures_of(other.dump), figures_of(alone.dump)), Not(IsEmpty()));
    // Again until it runs: one that comes before the stop has taken hold is lost.
    for (const QDeadlineTimer deadline(150'000); !deadline.hasExpired() && !capture.waitForFinished(100);)
        ::kill(*looked, SIGCONT);
    ASSERT_EQ(capture.state(), QProcess::NotRunning);
    EXPECT_EQ(capture.exitCode(), 0) << capture.readAllStandardError().toStdString();
    const QJsonObject dump = QJsonDocument::fromJson(content_of(program.home.filePath("capture.json"))).object();
    EXPECT_THAT(differences(figures_of(dump), figures_of(alone.dump)), IsEmpty());
}

/// A window left open while another program writes the books for its own day; then the user refreshes.
TEST_F(OtherDays, ARefreshShowsTheBooksOfTheWindowsDay) {
    Transaction sqlca({.name = company});
    sqlca.connect();
    NotingHost host(sqlca, {.user = "admin", .today = date_of(today), .app_dir = data}, company);
    const CatalogEntry& boss = *find_class("w_view_boss");
    host.window.open(boss);
    QCoreApplication::processEvents();
    auto& sheet = dynamic_cast<DashboardSheet&>(*host.of_find_item("BY_KEY", boss.title).value().ido_object);
    ASSERT_THAT(differences(figures_of(sheet), figures_of(alone.dump)), IsEmpty());

    ASSERT_EQ(other_day().status, 0);
    sheet.ue_refsh();
    EXPECT_THAT(differences(figures_of(sheet), figures_of(alone.dump)), IsEmpty());
    EXPECT_THAT(host.warnings, IsEmpty());
}

/// What a sheet reads in one load is of one state of the books: another program's write of another day waits for the
/// load, and gives up after its wait as it would for any lock.
TEST_F(OtherDays, AreHeldForTheWholeOfALoad) {
    Transaction sqlca({.name = company});
    sqlca.connect();
    const auto last_day = [&] { return sqlca.select("select max(mdate) from main").front()[0].or_empty(); };
    Transaction::Reading reading(sqlca);
    read_sample_company(sqlca, reading, company, date_of(today), [&] {
        EXPECT_EQ(last_day(), today);
        EXPECT_EQ(other_day().status, 2);
        EXPECT_EQ(last_day(), today);
    });
    reading.end();
    EXPECT_EQ(other_day().status, 0);
}

/// A load while the host has a transaction of its own open, as a test or a host's save may: it reads in that
/// transaction, and neither begins another nor ends that one.
TEST_F(OtherDays, ALoadInATransactionOpenAlreadyReadsInItAndLeavesItOpen) {
    Transaction sqlca({.name = company});
    sqlca.connect();
    NotingHost host(sqlca, {.user = "admin", .today = date_of(today), .app_dir = data}, company);
    sqlca.begin();
    sqlca.execute({"insert into main (num, type, flag, mdate, total, profit) values ('X-1', 'sale', '1', ?, 1000, 1)",
                   QString(today)});
    const CatalogEntry& boss = *find_class("w_view_boss");
    host.window.open(boss);
    QCoreApplication::processEvents();
    auto& sheet = dynamic_cast<DashboardSheet&>(*host.of_find_item("BY_KEY", boss.title).value().ido_object);
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_THAT(differences(figures_of(sheet), figures_of(alone.dump)), Not(IsEmpty())) << "it read the host's sale";
    ASSERT_TRUE(sqlca.in_transaction());

    sqlca.rollback();
    sheet.ue_refsh();
    EXPECT_THAT(differences(figures_of(sheet), figures_of(alone.dump)), IsEmpty()) << "the sale was not committed";
    EXPECT_THAT(host.warnings, IsEmpty());
}

/// How often the main thread of `process` has given way, each time that it began to wait.
std::optional<int> waits_of(qint64 process) {
    for (const QByteArray& line : content_of(QString("/proc/%1/status").arg(process)).split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:")) return line.split(':').back().trimmed().toInt();
    return std::nullopt;
}

/// Whether the main thread of `process` sleeps, as between two tries for a lock.
bool sleeps(qint64 process) {
    return content_of(QString("/proc/%1/syscall").arg(process))
        .startsWith(QByteArray::number(SYS_clock_nanosleep) + ' ');
}

/// Programs of other days take turns at writing the books, each pause between two of them short: a start that has
/// waited long for them gets them at the next pause, as one that has just come would.
TEST_F(OtherDays, AStartThatHasWaitedLongWritesItsDayAtThePauseBetweenOtherWrites) {
    Transaction others({.name = company});
    others.connect();
    others.begin();
    QProcess start;
    start.setProcessEnvironment(program.environment);
    start.setWorkingDirectory(program.home.path());
    start.start(ERP_DASHBOARDS, boss_of("2025-01-15") + QStringList{"--dump", "start.json"});
    ASSERT_TRUE(start.waitForStarted());
    QDeadlineTimer waiting(60'000);
    while (!waiting.hasExpired() && start.state() == QProcess::Running && !sleeps(start.processId()))
        QThread::usleep(200);
    ASSERT_TRUE(sleeps(start.processId())) << "it never waited for the books";
    // Long enough that SQLite's own wait would try once in 100 ms; the pause comes just after a try, and ends well
    // before the next one of those, while a start that tries often has time enough to be run on a busy machine.
    QThread::msleep(700);
    const std::optional<int> waits = waits_of(start.processId());
    for (QDeadlineTimer tried(1000); !tried.hasExpired() && waits_of(start.processId()) == waits;) QThread::usleep(100);
    others.rollback();
    QThread::msleep(60);
    try {
        others.begin();
    } catch (const DatabaseLocked&) {
        // the start writes
    }
    EXPECT_TRUE(start.waitForFinished(150'000));
    others.rollback();
    EXPECT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
}

} // namespace
} // namespace dashboard
