#include "app/sample/company.h"
#include "platform/transaction.h"
#include "tests/support/files.h"
#include "tests/support/x_server.h"
#include "tests/system/ordinary_user.h"
#include "tests/system/program.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace dashboard {
namespace {

using namespace testing;

/// The program as a user's machine brings it up: killed at a given call, as the first process of a container, or
/// writing into what the user made of its files.
class Machine : public Test {
protected:
    struct Outcome {
        int status; ///< Or the signal that ended it, negated.
        QByteArray output, errors;
    };

    /// Runs erp-dashboards with `arguments` under `command`, such as strace or unshare.
    Outcome run_under(const QStringList& command, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(program.environment);
        process.setWorkingDirectory(program.home.path());
        process.setProgram(command.value(0, erp_dashboards));
        process.setArguments(command.mid(1) + (command.isEmpty() ? QStringList() : QStringList{erp_dashboards}) +
                             arguments);
        if (ordinary_user) run_as_ordinary_user(process);
        process.start();
        process.waitForFinished(150'000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    /// Kills the program at its first system call `call`, as a power cut or a user would.
    Outcome killed_at(const QString& call, const QStringList& arguments) {
        return run_under({strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=" + call + ":signal=SIGKILL"},
                         arguments);
    }

    QStringList parts_in(const QString& folder) const {
        QStringList parts;
        for (QDirIterator found(folder, {"*.part"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             found.hasNext();)
            parts << found.next();
        return parts;
    }

    void SetUp() override {
        if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
        // Laid out and up to date, so that a capture writes only what it is asked for.
        ASSERT_EQ(program.dump({"--today", "2025-06-30"}).status, 0);
    }

    /// From now on file permissions hold for it, even if the tests run as root.
    void drop_privileges() {
        program.drop_privileges();
        erp_dashboards = program.home.filePath("erp-dashboards");
        ordinary_user = true;
    }

    /// Runs the shell script `script` with `arguments` as "$@"; "$0" is the program.
    Outcome run_script(const QString& script, const QStringList& arguments = {}) {
        return run_under({"sh", "-c", script}, arguments);
    }

    Program program;
    QString erp_dashboards = ERP_DASHBOARDS;
    bool ordinary_user = false;
    const QString strace = QStandardPaths::findExecutable("strace");
    const QString data = program.home.filePath(".local/share/erp-dashboards");
    const QStringList capture = {"--today", "2025-06-30", "--open", "w_view_boss"};
};

/// A first start killed anywhere in its writes: the next one puts every file in place and leaves nothing beside them.
class KilledFirstStart : public Machine, public WithParamInterface<int> {
    void SetUp() override {
        if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
    }
};

TEST_P(KilledFirstStart, LeavesNothingThatTheNextStartKeeps) {
    const QStringList start = {"--today", "2025-06-30", "--dump", "figures.json"};
    const Outcome killed = run_under(
        {strace, "-f", "-qq", "-o", "/dev/null", "-e", QString("inject=rename:signal=SIGKILL:when=%1").arg(GetParam())},
        start);
    ASSERT_EQ(killed.status, -1) << killed.errors.toStdString();

    const Outcome outcome = run_under({}, start);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_THAT(parts_in(data), IsEmpty());
    EXPECT_THAT(QDir(data).entryList({"sample-company.db*"}, QDir::Files | QDir::Hidden),
                ElementsAre("sample-company.db"));
    const Outcome again = run_under({}, start);
    EXPECT_EQ(again.errors, "");
}

// The first writes the sample company; the last, the record of what was laid out.
INSTANTIATE_TEST_SUITE_P(Machine, KilledFirstStart, Values(1, 2, 3, 10, 20, 30, 40));

/// The first process below `parent` once it has stopped with a part of `file` written.
std::optional<pid_t> stopped_writing(qint64 parent, const QString& file) {
    const QFileInfo written(file);
    return stopped_child_of(parent, [&] {
        return !QDir(written.path())
                    .entryList({'.' + written.fileName() + ".*.part"}, QDir::Files | QDir::Hidden)
                    .isEmpty();
    });
}

/// Two first starts at once: the company that the other one put in place while this one wrote its own stays, with the
/// settings saved in it meanwhile, and this start takes it.
TEST_F(KilledFirstStart, TakesTheCompanyThatAnotherStartPutInPlaceMeanwhile) {
    QProcess start;
    start.setProcessEnvironment(program.environment);
    start.setWorkingDirectory(program.home.path());
    // Stopped once its own company is written beside its place, before it is put there.
    start.start(strace, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fdatasync", "-e",
                         "inject=fdatasync:signal=SIGSTOP:when=1", ERP_DASHBOARDS, "--today", "2025-06-30", "--dump",
                         "figures.json"});
    ASSERT_TRUE(start.waitForStarted());
    const QString company = data + "/sample-company.db";
    const std::optional<pid_t> writing = stopped_writing(start.processId(), company);
    ASSERT_TRUE(writing) << "it never wrote its company";

    write_company(company, QDate(2025, 6, 29), {.days = 30, .documents = 300});
    Transaction other_start({.name = company});
    other_start.connect();
    other_start.execute("insert into dashpanel (userid, saledate) values ('alice', '本月')");
    other_start.disconnect();
    // Again until it runs: one that comes before the stop has taken hold is lost.
    for (const QDeadlineTimer deadline(150'000); !deadline.hasExpired() && !start.waitForFinished(100);)
        ::kill(*writing, SIGCONT);
    ASSERT_EQ(start.state(), QProcess::NotRunning);
    EXPECT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    Transaction in_place({.name = company});
    in_place.connect();
    EXPECT_EQ(in_place.select("select userid from dashpanel where userid = 'alice'").size(), 1u);
    EXPECT_EQ(in_place.select("pragma user_version").front()[0].text(),
              QString::number(QDate(2025, 6, 30).toJulianDay()));
    EXPECT_THAT(parts_in(data), IsEmpty());
}

TEST_F(Machine, KilledAtTheRenameLeavesNoPartThatBlocksOrPilesUp) {
    const QString picture = program.home.filePath("cap.png");
    put_file(picture, "earlier");
    for (int kill = 0; kill < 3; ++kill) {
        // A capture of a folder that is laid out already renames nothing else.
        const Outcome outcome = killed_at("rename", capture + QStringList{"--screenshot", picture});
        ASSERT_EQ(outcome.status, -1) << outcome.errors.toStdString();
        EXPECT_EQ(content_of(picture), "earlier");
    }
    EXPECT_EQ(parts_in(program.home.path()).size(), 3);

    const Outcome outcome = run_under({}, capture + QStringList{"--screenshot", "cap.png"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(content_of(picture).startsWith("\x89PNG"));
    EXPECT_THAT(parts_in(program.home.path()), IsEmpty());
}

/// A name that is not UTF-8 is written under its own bytes, with nothing beside it that outlasts a kill.
TEST_F(Machine, KilledWritingAByteNamedCaptureLeavesNothing) {
    const QString write_byte_named =
        "exec \"$0\" --today 2025-06-30 --open w_view_boss --dump \"$(printf 'd\\377.json')\"";
    const QStringList shell = {"sh", "-c", write_byte_named};
    EXPECT_EQ(
        run_under(QStringList{strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=rename:signal=SIGKILL"} + shell, {})
            .status,
        -1);
    const Outcome outcome = run_under(shell, {});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(program.home.path().toStdString()))
        if (file.is_regular_file()) names.push_back(file.path().filename().string());
    EXPECT_THAT(names, UnorderedElementsAre("dump.json", "d\377.json"));
    // The home folder is removed by names as text.
    for (const std::string& name : names) std::filesystem::remove(program.home.path().toStdString() + '/' + name);
}

/// What must outlast a power cut is on the disk before it counts as written, and so is its name: where the disk
/// cannot take the file, the earlier one stays, and where it cannot take the name, the new one is in place; either way
/// the program says why.
TEST_F(Machine, SaysWhereTheDiskCannotKeepACapture) {
    const struct {
        const char* failing_call;
        const char* reason;
        bool in_place;
    } cases[] = {
        {"fdatasync", "Input/output error", false},
        {"fsync", "written, but its folder could not be synced, so it may not outlast a power cut: Input/output error",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing_call);
        const QString dump = program.home.filePath("figures.json");
        put_file(dump, "earlier");
        const Outcome outcome = run_under(
            {strace, "-f", "-qq", "-o", "/dev/null", "-e", QString("inject=%1:error=EIO").arg(c.failing_call)},
            capture + QStringList{"--dump", "figures.json"});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.errors.trimmed(), QByteArray("erp-dashboards: cannot write figures.json: ") + c.reason);
        EXPECT_EQ(content_of(dump).startsWith('{'), c.in_place);
        EXPECT_THAT(parts_in(program.home.path()), IsEmpty());
    }
}

/// A folder that the user may write but not read cannot be opened to be synced, so the file system that holds it is.
TEST_F(Machine, SyncsACaptureInAFolderThatItMayWriteButNotRead) {
    drop_privileges();
    const QString folder = program.home.filePath("drop");
    ASSERT_TRUE(QDir(program.home.path()).mkdir("drop"));
    give_to_ordinary_user(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::WriteOwner | QFile::ExeOwner));
    const struct {
        QStringList failing;
        std::string said; ///< The line of a status 2.
    } cases[] = {
        {{}, ""},
        {{"-e", "inject=syncfs:error=EIO"},
         "erp-dashboards: cannot write drop/figures.json: written, but its folder could not be synced, so it may not "
         "outlast a power cut: Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        QFile::remove(folder + "/figures.json");
        const Outcome outcome = run_under(QStringList{strace, "-f", "-qq", "-o", "/dev/null"} + c.failing,
                                          capture + QStringList{"--dump", "drop/figures.json"});
        EXPECT_EQ(outcome.status, c.said.empty() ? 0 : 2);
        EXPECT_EQ(outcome.errors.trimmed().toStdString(), c.said);
        EXPECT_TRUE(content_of(folder + "/figures.json").startsWith('{'));
    }
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden), ElementsAre("figures.json"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/// A dump into a descriptor that holds a file is on the disk before it counts as written, as a dump into a file is; one
/// that holds a pipe has no disk to wait for.
TEST_F(Machine, SyncsADumpIntoTheFileThatADescriptorHolds) {
    drop_privileges();
    // With the calls that strace is to fail.
    const auto traced = [&](const QString& failing = "") {
        return QString(
                   R"("%1" -f -qq -o trace.txt -e trace=fdatasync,fsync %2 "$0" --today 2025-06-30 --open w_view_boss )"
                   "--dump ")
            .arg(strace, failing);
    };
    const struct {
        QString script;
        int descriptor;
        bool synced;
        std::string said = ""; ///< The line of a status 2.
    } cases[] = {
        {traced() + "/dev/stdout > log.txt", 1, true},
        {"echo earlier > log.txt; " + traced() + "/dev/stdout >> log.txt", 1, true},
        {traced() + "/dev/stderr 2> log.txt", 2, true},
        {traced() + "/proc/self/fd/3 3> log.txt", 3, true},
        {"{ " + traced() + "/dev/stdout; echo $? > status; } | cat > log.txt; exit $(cat status)", 1, false},
        {traced("-e inject=fdatasync:error=EIO") + "/dev/stdout > log.txt", 1, true,
         "erp-dashboards: cannot write /dev/stdout: Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        QFile::remove(program.home.filePath("log.txt"));
        const Outcome outcome = run_script(c.script);
        EXPECT_EQ(outcome.status, c.said.empty() ? 0 : 2);
        EXPECT_EQ(outcome.errors.trimmed().toStdString(), c.said);
        EXPECT_TRUE(content_of(program.home.filePath("log.txt")).contains('{'));
        const QString trace(content_of(program.home.filePath("trace.txt")));
        const QRegularExpression sync(QString(R"(\b(fdatasync|fsync)\(%1\))").arg(c.descriptor));
        EXPECT_EQ(trace.contains(sync), c.synced) << trace.toStdString();
    }
}

/// A read that fails after it has read a part says why, and the file stays as it is: its first part is not its content.
TEST_F(Machine, SaysWhyAReadFailedPartWay) {
    const struct {
        const char* file;
        bool longer_than_a_read;
    } cases[] = {
        {"view/chart.min.js", true},
        {"view/boss.html", false},
        {"laid-out.sha256", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = data + '/' + c.file;
        const QByteArray before = content_of(path);
        ASSERT_EQ(before.size() > 64 * 1024, c.longer_than_a_read);
        // The second read of the file, which would find its end or its next part.
        const Outcome outcome =
            run_under({strace, "-f", "-qq", "-o", "/dev/null", "-P", path, "-e", "inject=read:error=EIO:when=2"},
                      capture + QStringList{"--dump", "figures.json"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors.toStdString(),
                  "erp-dashboards: cannot read " + path.toStdString() + ": Input/output error\n");
        EXPECT_EQ(content_of(path), before);
        EXPECT_FALSE(QFile::exists(path + ".new"));
    }
}

/// Standard input, output or error closed at the start keeps its number from the files that the program opens, which a
/// write meant for it would reach: the company's file, say.
TEST_F(Machine, KeepsTheNumberOfAClosedStandardStream) {
    const QString company = data + "/sample-company.db";
    for (const char* closed : {"<&-", ">&-", "2>&-"}) {
        SCOPED_TRACE(closed);
        QDir(program.home.filePath("traces")).removeRecursively();
        ASSERT_TRUE(QDir(program.home.path()).mkdir("traces"));
        const Outcome outcome = run_script(
            QString(R"("%1" -ff -qq -o traces/call -e trace=openat "$0" "$@" --dump dump.json %2)").arg(strace, closed),
            capture);
        EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
        QStringList numbers;
        for (const QFileInfo& trace : QDir(program.home.filePath("traces")).entryInfoList(QDir::Files))
            for (const QString& line : QString(content_of(trace.filePath())).split('\n'))
                if (line.contains('"' + company)) numbers << line.section(" = ", -1).section(' ', 0, 0);
        EXPECT_THAT(numbers, AllOf(Not(IsEmpty()), Each(Not(AnyOf("0", "1", "2")))));
    }
}

/// A file system that cannot rename a file only where none is takes a new company by a link, and the part's name goes
/// before the folder is synced, also where the folder's sync then fails.
TEST_F(Machine, PutsANewCompanyInPlaceWhereNoRenameKeepsAnotherOne) {
    const QString company = data + "/sample-company.db";
    for (const bool syncs : {true, false}) {
        SCOPED_TRACE(syncs ? "the folder syncs" : "the folder does not sync");
        ASSERT_TRUE(QFile::remove(company));
        const QStringList fails = syncs ? QStringList() : QStringList{"-e", "inject=fsync:error=EIO"};
        const Outcome outcome = run_under(
            QStringList{strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2:error=EINVAL"} + fails,
            capture + QStringList{"--dump", "figures.json"});
        EXPECT_EQ(outcome.status, syncs ? 0 : 2) << outcome.errors.toStdString();
        Transaction in_place({.name = company});
        in_place.connect();
        EXPECT_EQ(in_place.select("pragma user_version").front()[0].text(),
                  QString::number(QDate(2025, 6, 30).toJulianDay()));
        in_place.disconnect();
        EXPECT_THAT(parts_in(data), IsEmpty());
    }
}

/// Only what this program left beside a file goes: a file that the user named like a part stays, however old.
TEST_F(Machine, KeepsTheUsersFilesBesideADump) {
    const QStringList users = {"boss.json.backup.part", "boss.json.draft2.part", "boss.json.k3x9q2.part",
                               ".boss.json.k3x9q2.part"};
    const QString left = ".boss.json.dashboard-k3x9q2.part";
    const QDateTime day_ago = QDateTime::currentDateTime().addDays(-1);
    for (const QString& name : users + QStringList{left}) {
        put_file(program.home.filePath(name), "mine");
        ASSERT_TRUE(set_written_time(program.home.filePath(name), day_ago));
    }
    const Outcome outcome = run_under({}, capture + QStringList{"--dump", "boss.json"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    for (const QString& name : users) EXPECT_EQ(content_of(program.home.filePath(name)), "mine") << name.toStdString();
    EXPECT_FALSE(QFile::exists(program.home.filePath(left)));
}

/// In a container the program is the first process at each start, so what one start left has the name of the next
/// one's: it must neither keep the start from writing nor stay.
TEST_F(Machine, StartsAsTheFirstProcessOverWhatAnEarlierOneLeft) {
    const QStringList unshare = {QStandardPaths::findExecutable("unshare"), "-fp", "--mount-proc"};
    if (run_under(unshare.mid(0, 1) + QStringList{"-fp", "--mount-proc", "true"}, {}).status != 0)
        GTEST_SKIP() << "no process namespace can be made here";
    ASSERT_TRUE(QFile::remove(data + "/pic/view/viewbg.jpg"));
    for (const QString& left : {data + "/pic/view/viewbg.jpg.1-1.part", program.home.filePath("cap.png.1-1.part")})
        put_file(left, "left by a killed start");

    const Outcome outcome = run_under(unshare, capture + QStringList{"--screenshot", "cap.png"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(QFile::exists(data + "/pic/view/viewbg.jpg"));
    EXPECT_TRUE(QFile::exists(program.home.filePath("cap.png")));
    EXPECT_THAT(parts_in(program.home.path()), IsEmpty());
}

/// A capture goes where the user points it: through a link, into a pipe or a device, which all stay as they were made.
TEST_F(Machine, WritesACaptureIntoAPipeADeviceOrALink) {
    const QDir home(program.home.path());
    ASSERT_TRUE(QFile::link("/proc/self/fd/1", home.filePath("stdout")));
    Outcome outcome = run_under({}, capture + QStringList{"--dump", "stdout"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    EXPECT_THAT(outcome.output.toStdString(), StartsWith("{"));

    // By the test's own link, since a wrong write as root would replace the machine's own /dev/stdout.
    outcome = run_under({}, capture + QStringList{"--screenshot", "stdout"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.output.startsWith("\x89PNG"));
    EXPECT_TRUE(QFileInfo(home.filePath("stdout")).isSymLink());

    const QString null = geteuid() == 0 ? home.filePath("null") : "/dev/null";
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(QFile::encodeName(null), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    EXPECT_EQ(run_under({}, capture + QStringList{"--dump", null}).status, 0);
    struct stat device {};
    ASSERT_EQ(stat(QFile::encodeName(null), &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));

    put_file(home.filePath("mine/figures.json"), "earlier");
    ASSERT_TRUE(QFile::link("mine/figures.json", home.filePath("figures.json")));
    EXPECT_EQ(run_under({}, capture + QStringList{"--dump", "figures.json"}).status, 0);
    EXPECT_TRUE(QFileInfo(home.filePath("figures.json")).isSymLink());
    EXPECT_TRUE(content_of(home.filePath("mine/figures.json")).startsWith("{"));
}

/// Keys pressed on the program's window by `xdotool`, again and again until the program has gone, since keys that come
/// before the window or its menu take them are lost: 主题, then a theme other than the first.
void choose_a_theme(QProcess& program, const QString& xdotool) {
    const auto press = [&](const QStringList& arguments) {
        QProcess user;
        user.setProcessEnvironment(program.processEnvironment());
        user.start(xdotool, arguments);
        user.waitForFinished();
    };
    for (const QDeadlineTimer deadline(60'000); !deadline.hasExpired() && !program.waitForFinished(500);) {
        if (program.state() == QProcess::NotRunning) return;
        press({"search", "--onlyvisible", "--class", "erp-dashboards", "windowfocus", "--sync", "%1"});
        press({"key", "Escape", "alt+t"});
        QThread::msleep(300);
        press({"key", "Down", "Return"});
    }
}

/// A save of the theme killed anywhere: nothing in the temporary folder, and nothing beside the settings that the next
/// start keeps; the earlier theme stays.
TEST_F(Machine, KilledSavingTheThemeLeavesNothingThatTheNextStartKeeps) {
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    const QTemporaryDir scratch;
    put_file(data + "/settings.ini", "[General]\ntheme=1\n");
    // The first is Qt's, of its copy; the second puts the settings in place.
    for (const int rename : {1, 2}) {
        SCOPED_TRACE(rename);
        const XServer server;
        if (!server.failure.isEmpty()) GTEST_SKIP() << server.failure.toStdString();
        QProcessEnvironment environment = program.environment;
        environment.insert("DISPLAY", server.display);
        environment.insert("TMPDIR", scratch.path());
        environment.insert("XDG_RUNTIME_DIR", program.home.path());
        QProcess window;
        window.setProcessEnvironment(environment);
        window.setWorkingDirectory(program.home.path());
        window.start(strace,
                     {"-f", "-qq", "-o", "/dev/null", "-e", QString("inject=rename:signal=SIGKILL:when=%1").arg(rename),
                      ERP_DASHBOARDS, "--today", "2025-06-30"});
        choose_a_theme(window, xdotool);
        ASSERT_EQ(window.state(), QProcess::NotRunning) << "the save was not killed";
        EXPECT_EQ(window.exitStatus(), QProcess::CrashExit) << window.readAllStandardError().toStdString();
        EXPECT_THAT(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), IsEmpty());
        EXPECT_THAT(QDir(data).entryList({".settings.ini*"}, QDir::Files | QDir::Hidden), Not(IsEmpty()));
    }

    EXPECT_EQ(run_under({}, capture + QStringList{"--dump", "figures.json"}).status, 0);
    EXPECT_THAT(QDir(data).entryList({"*settings.ini*"}, QDir::Files | QDir::Hidden), ElementsAre("settings.ini"));
    EXPECT_EQ(content_of(data + "/settings.ini"), "[General]\ntheme=1\n");
}

} // namespace
} // namespace dashboard
