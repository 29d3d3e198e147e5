/*
 * Runs the real program from outside and checks what a user or a script would see: exit status,
 * lines of standard error, the dump, the pictures and the files left behind. One parameterised
 * group captures each class of the catalogue on the sample company and on an empty database. The
 * other tests use a fixture that is itself a Program, so each test begins with a new home folder
 * and changes environment, user and limits in place. Many walk a table of cases in that one
 * folder, so what a case leaves there is seen by the next unless it is removed. Status 0 means
 * success, 1 a warning with the files still written, and 2 a refusal.
 */
#include "tests/system/program.h"

#include "tests/support/files.h"
#include "tests/support/x_server.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace dashboard {
namespace {

using namespace testing;

// Made to stand inside other matchers: ElementsAre(Mentions(x)) asks for exactly one line that
// holds x, so a second line fails the test, while Contains(Mentions(x)) allows other lines around
// it.
MATCHER_P(Mentions, text, "") {
    return arg.contains(text);
}

/// A picture with text on it has many, since text is antialiased.
int colours_of(const QImage& picture) {
    // Looks at every second pixel of every second row, about a quarter of the picture. A picture
    // of one colour gives 1, and a null image, as QImage is where its file is missing or
    // unreadable, gives 0, so the callers' "more than 10" rejects both.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) colours << picture.pixel(x, y);
    return int(colours.size());
}

// The parameter is one entry of the catalogue. Each pair of a test and an entry gets its own
// fixture and so its own Program and home folder, and no capture finds the files of another.
class EveryClass : public TestWithParam<CatalogEntry> {
protected:
    // Opens the parameter's class with a picture and a dump in one run, checks what must hold for
    // all classes whatever the data, and hands the figures back for the checks that depend on the
    // database. These are expectations, not assertions, so the figures come back even after a
    // failure.
    Figures capture(const QStringList& arguments) {
        const auto outcome = program.dump(arguments + QStringList{"--open", GetParam().name, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors, IsEmpty());
        // toInt(-1) gives -1 where the count is missing or is no number, and Ge(0) then fails.
        // With the usual default of 0 a dump without the count would pass.
        EXPECT_THAT(outcome.dump["statements"].toInt(-1), AllOf(Ge(0), Le(20)));
        EXPECT_TRUE(outcome.dump["load_ms"].isDouble());
        // A web sheet reports its page under "document", the others their tables under "lists", so
        // the key also shows that the right kind of sheet was opened.
        EXPECT_TRUE(outcome.dump[GetParam().form == CatalogEntry::web ? "document" : "lists"].isObject());
        EXPECT_GT(colours_of(QImage(program.home.filePath("a.png"))), 10);
        return figures_of(outcome.dump);
    }

    Program program;
};

TEST_P(EveryClass, IsCapturedOnTheSampleCompany) {
    // The parent is passed only to a class that takes one, since the program refuses --parent for
    // the others, as a later test shows with w_view_sale.
    const Figures figures = capture(GetParam().takes_parent() ? QStringList{"--parent", parent_order} : QStringList());
    // The sample company has to give every sheet something to show: one empty list or one text "0"
    // among the figures fails the class, and the message names the figure.
    for (const QString& name : figures.keys())
        EXPECT_FALSE(figures[name] == QJsonArray() || figures[name] == "0") << name.toStdString() << " is empty";
}

TEST_P(EveryClass, IsCapturedOnAnEmptyDatabase) {
    Ledger empty;
    QStringList arguments{"--database", empty.file};
    // A class that requires a parent is refused where the work order does not exist, so the empty
    // database gets this one order. It has no parts, and the lists of the sheet still have to come
    // out empty.
    if (GetParam().parent == CatalogEntry::Parent::required) {
        empty.run("insert into make_task (num) values ('ZP-0001')"); // without parts
        arguments << "--parent"
                  << "ZP-0001";
    }
    const Figures figures = capture(arguments);
    // Only the figures under "lists/" have to be empty. Others, such as those under "texts/", may
    // say what they like about an empty database.
    for (const QString& name : figures.keys())
        EXPECT_TRUE(!name.startsWith("lists/") || figures[name] == QJsonArray()) << name.toStdString();
}

// The instances come from catalog() itself, so a class that is added there is captured by both
// tests with no change here.
INSTANTIATE_TEST_SUITE_P(Program, EveryClass, ValuesIn(catalog().begin(), catalog().end()));

// Protected inheritance lets the tests call run and dump and change home and environment without
// naming an object. googletest builds a new fixture for each test, so a dropped privilege, a limit
// or a variable lasts to the end of its test and no longer.
class TheProgram : public Test, protected Program {};

TEST_F(TheProgram, ListsItsClasses) {
    const Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    // The space after the name keeps a class from being found within a longer one: "w_view_sale"
    // alone would also be found in "w_view_sale_echarts", and a missing line of the help would
    // pass.
    for (const CatalogEntry& entry : catalog()) EXPECT_THAT(outcome.output, Mentions(QString(entry.name) + ' '));
}

TEST_F(TheProgram, AnswersBadInputWithOneLine) {
    // Serves two cases: as a file that is no database, and as a file standing where --app-dir
    // would need a folder.
    put_file(home.filePath("letter.txt"), "Dear Sir, this is not a database.");
    // The dates fail for different reasons: 2023-02-29 is well formed but not in the calendar,
    // while 2024-3-5 is a real day written without its zeros. An option may lack its value
    // altogether, as in "--user" at the end, or be given an empty one.
    const struct {
        QStringList arguments;
        const char* culprit;
    } cases[] = {
        {{"--colour"}, "colour"},
        {{"w_view_sale"}, "w_view_sale"},
        {{"--user"}, "--user"},
        {{"--user="}, "--user needs a value"},
        {{"--user", ""}, "--user needs a value"},
        {{"--user", QString(51, u'长')}, "--user"},
        {{"--open", "w_view_nothing"}, "w_view_nothing"},
        {{"--today", "2023-02-29"}, "2023-02-29"},
        {{"--today", "2024-3-5"}, "2024-3-5"},
        {{"--database", ""}, "--database"},
        {{"--dump", ""}, "--dump needs a value"},
        {{"--app-dir", ""}, "--app-dir needs a value"},
        {{"--database", "missing.db"}, "missing.db"},
        {{"--database", "letter.txt"}, "letter.txt"},
        {{"--database", "a.db", "--odbc", "erp"}, "--odbc"},
        {{"--odbc", "no-such-source"}, "ODBC"},
        {{"--app-dir", "letter.txt/app"}, "letter.txt/app"},
        {{"--screenshot", "missing/a.png"}, "missing/a.png"},
    };
    for (const auto& c : cases) {
        // With --dump each case asks for a capture, which needs no display, so the missing display
        // of the tests cannot be what the program refuses. The cases that name --dump themselves
        // thus give it twice, the bad one last.
        const Outcome outcome = run(QStringList{"--dump", "dump.json"} + c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.culprit;
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.culprit)));
    }
    // SQLite by default creates a file that it is asked to open and does not find, so a mistyped
    // name could leave an empty database behind.
    EXPECT_FALSE(QFile::exists(home.filePath("missing.db")));
}

TEST_F(TheProgram, RefusesOddInputBeforeItWritesAnything) {
    // The range includes both of its ends, so 3000-01-02 is the first day too late. The dated
    // cases are captures; the last two have no arguments, so they ask for a window and get as far
    // as the display that they name.
    const struct {
        QStringList arguments;
        const char* display;
        const char* said;
    } cases[] = {
        {{"--today", "0001-01-01", "--dump", "dump.json"}, "", "from 1900-01-01 to 3000-01-01, not 0001-01-01"},
        {{"--today", "0002-06-30", "--dump", "dump.json"}, "", "from 1900-01-01 to 3000-01-01, not 0002-06-30"},
        {{"--today", "3000-01-02", "--dump", "dump.json"}, "", "from 1900-01-01 to 3000-01-01, not 3000-01-02"},
        {{}, ":65000", "cannot open the X display :65000"},
        {{}, "no display", "cannot open the X display no display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        environment.insert("DISPLAY", c.display);
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.said)));
    }
    // Checked once after all the cases, so a file from any one of them fails the test. Hidden
    // entries count, because the program's data folder lies below .local, which a plain listing
    // would leave out.
    EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), IsEmpty());
}

/// Connects to the X server on `display` until it refuses, as a busy one does, and holds the connections.
std::vector<std::unique_ptr<QLocalSocket>> take_every_connection(const QString& display) {
    // The setup of a little-endian client of X11.0 that brings no authorisation.
    const QByteArray setup("l\0\13\0\0\0\0\0\0\0\0\0", 12);
    // Pointers, because a QLocalSocket can be neither copied nor moved. Destroying one closes its
    // connection and frees a place on the server, so the caller has to keep the result for as long
    // as the server should stay full.
    std::vector<std::unique_ptr<QLocalSocket>> taken;
    // The bound ends the loop on a server that never refuses. Otherwise the loop ends at the first
    // connection that fails, is not answered or is answered with a refusal, and that one is
    // dropped.
    while (taken.size() < 10'000) {
        auto connection = std::make_unique<QLocalSocket>();
        // mid(1) takes off the colon: ":7" leads to /tmp/.X11-unix/X7. The display therefore has
        // to be a bare number after the colon, without a host before it or a screen behind it.
        connection->connectToServer("/tmp/.X11-unix/X" + display.mid(1));
        // The first byte of the answer is 1 where the server takes the client.
        if (!connection->waitForConnected() || connection->write(setup) != setup.size() ||
            !connection->waitForReadyRead() || connection->read(1) != "\1")
            break;
        taken.push_back(std::move(connection));
    }
    return taken;
}

// Where Qt cannot start the platform of a window, whatever the cause, it would abort with a word on reinstalling.
TEST_F(TheProgram, SaysWhichPlatformAndDisplayAWindowCannotStartOn) {
    const XServer server;
    if (!server.failure.isEmpty()) GTEST_SKIP() << server.failure.toStdString();
    const QString none = "; --screenshot and --dump work without one";
    // The variables of a case are laid over an environment from which the constructor took
    // everything beginning with XDG_ or QT_ or ending in DISPLAY, WAYLAND_DISPLAY included. So a
    // case has just the platform and the displays that it names, wherever the tests are run. Where
    // no Wayland display is named, the message gives the usual wayland-0.
    const struct {
        QStringList environment;
        QString said; ///< The one line of a status 2; empty for a capture, which needs no display.
    } cases[] = {
        // The server is there and takes a connection, but Qt cannot start on the screen that is named.
        {{"DISPLAY=" + server.display + ".1"}, "cannot open the X display " + server.display + ".1" + none},
        {{"XDG_SESSION_TYPE=wayland", "DISPLAY=:65000"},
         "cannot start the window platform wayland on the Wayland display wayland-0 or xcb on the X display :65000" +
             none},
        {{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-5", "DISPLAY=" + server.display},
         "cannot start the window platform wayland on the Wayland display wayland-5" + none},
        {{"QT_QPA_PLATFORM=nonesuch", "DISPLAY=" + server.display},
         "cannot start the window platform nonesuch on the X display " + server.display + none},
        {{"QT_QPA_PLATFORM=nonesuch", "XDG_SESSION_TYPE=wayland", "DISPLAY=:65000"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.join(' ').toStdString());
        // The cases set different variables, so overwriting is not enough: a QT_QPA_PLATFORM left
        // by one case would decide the platform of the next. The copy is put back right after the
        // run.
        const QProcessEnvironment before = environment;
        // The second section runs to the end of the text, so a value may itself hold an equals
        // sign.
        for (const QString& variable : c.environment)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        // Without arguments the program wants a window. The one case with no message asks for a
        // dump instead, under a platform that does not exist and a display that nobody serves, and
        // has to succeed all the same.
        const Outcome outcome = run(c.said.isEmpty() ? QStringList{"--dump", "dump.json"} : QStringList());
        environment = before;
        if (c.said.isEmpty()) {
            EXPECT_EQ(outcome.status, 0);
            EXPECT_THAT(outcome.errors, IsEmpty());
            EXPECT_TRUE(outcome.dump["lists"].isObject());
            continue;
        }
        EXPECT_EQ(outcome.status, 2);
        // The whole line is compared, and it has to be the only one, so nothing that Qt or a
        // library writes about the platform may come through beside it.
        EXPECT_THAT(outcome.errors, ElementsAre("erp-dashboards: " + c.said));
        EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), IsEmpty());
    }

    // A busy server refuses the connection, and libxcb writes the server's reason on a line of its own.
    const auto taken = take_every_connection(server.display);
    // If not even one connection was taken, the server was not filled by this test and its refusal
    // would mean nothing. The sockets in `taken` stay open to the end of the test, which keeps the
    // server full during the run below.
    ASSERT_THAT(taken, Not(IsEmpty()));
    environment.insert("DISPLAY", server.display);
    const Outcome outcome = run({});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.errors, ElementsAre("erp-dashboards: cannot open the X display " + server.display +
                                            ": Maximum number of clients reached" + none));
}

// Qt starts these, and the window would crash once shown. As an ordinary user, whom a platform that draws straight on
// the machine's display cannot give it, were the program wrong.
TEST_F(TheProgram, SaysWhyAWindowPlatformCannotShowTheWindow) {
    // Copies the program into the home folder, which is why the listing below expects exactly
    // "erp-dashboards" there and not an empty folder.
    drop_privileges();
    // What follows the colon in QT_QPA_PLATFORM are arguments of the platform, and the message
    // leaves them out: "linuxfb:fb=/dev/no-such-framebuffer" is reported as "linuxfb".
    const struct {
        const char* platform;
        const char* said;
    } cases[] = {
        {"minimal", "minimal: it has no OpenGL, which the web sheets are drawn with"},
        {"vkkhrdisplay", "vkkhrdisplay: it has no OpenGL, which the web sheets are drawn with"},
        {"linuxfb:fb=/dev/no-such-framebuffer", "linuxfb: it has no screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        environment.insert("QT_QPA_PLATFORM", c.platform);
        const Outcome outcome = run({});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, ElementsAre("erp-dashboards: cannot show the window on the window platform " +
                                                QString(c.said) + "; --screenshot and --dump work without one"));
        EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    ElementsAre("erp-dashboards"))
            << "it wrote before it refused";
    }
}

TEST_F(TheProgram, TakesTheFirstAndTheLastDayOfItsCalendarForToday) {
    // These are the two ends of the range that RefusesOddInputBeforeItWritesAnything finds in the
    // message. It is not enough that they are accepted: the sheet must also have figures and a
    // drawn picture when it counts its days from there.
    for (const char* today : {"1900-01-01", "3000-01-01"}) {
        SCOPED_TRACE(today);
        const Outcome outcome = dump({"--today", today, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors, IsEmpty());
        EXPECT_FALSE(figures_of(outcome.dump).isEmpty());
        EXPECT_GT(colours_of(QImage(home.filePath("a.png"))), 10);
    }
}

// Where the clock jumps forward at the hour that it reads on that day, as in Havana at midnight on 2025-03-09, it reads
// the hour after the jump.
TEST_F(TheProgram, GivesAPageItsUpdateTimeInAGapOfDaylightSavingTime) {
    // The program reads the clock at some moment between this reading and the one after the run,
    // so the time on the page is checked against both and not against a single value.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    // On universal time, but two hours ahead from a minute ago on the second Sunday of March to the Monday after.
    const QTime jump = before.time() < QTime(0, 1) ? QTime(0, 0) : before.time().addSecs(-60);
    // In this POSIX rule XST is universal time, XDT-2 is two hours ahead of it, and M3.2.0 is the
    // second Sunday of March, which in 2025 is the 9th. Run at 14:30:20, the jump is at 14:29:20,
    // so 14:30:20 does not exist on that day and reads as 16:30:20. In the first minute of a day
    // the jump is at midnight, since a minute earlier would be a time late in the day.
    environment.insert("TZ", QString("XST0XDT-2,M3.2.0/%1,M3.2.1/%1").arg(jump.toString("HH:mm:ss")));
    const Outcome outcome = dump({"--today", "2025-03-09", "--open", "w_view_sale_echarts"});
    const QDateTime after = QDateTime::currentDateTimeUtc();
    // Only the time of day is carried over to 2025-03-09, so past midnight the later reading would
    // give the smaller time, and no page could lie between the two.
    if (after.date() != before.date()) GTEST_SKIP() << "the day changed meanwhile";

    EXPECT_EQ(outcome.status, 0);
    // As text, in the order of time.
    const auto after_the_jump = [](const QDateTime& moment) {
        // Puts the time of day on the day of the jump and adds the two hours, date included: 14:30
        // gives "2025-03-09 16:30", and 23:10 gives "2025-03-10 01:10".
        return QDateTime(QDate(2025, 3, 9), moment.time(), Qt::UTC).addSecs(2 * 3600).toString("yyyy-MM-dd HH:mm");
    };
    EXPECT_THAT(outcome.dump["document"]["updated"].toString(),
                AllOf(Ge(after_the_jump(before)), Le(after_the_jump(after))));
}

/// As on a machine whose only fonts are DejaVu's, which has no Chinese, the classic sheets and the pages alike.
TEST_F(TheProgram, SaysThatNoFontDrawsChineseAndStillDrawsTheSheets) {
    // This configuration names a single font folder and so hides all the other fonts of the
    // machine. Its cache lies in the home folder, where the program may write and which goes away
    // with the test.
    put_file(home.filePath("fonts.conf"), QString(R"(<?xml version="1.0"?>
        <!DOCTYPE fontconfig SYSTEM "fonts.dtd">
        <fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>%1</cachedir></fontconfig>)")
                                              .arg(home.filePath("font-cache"))
                                              .toUtf8());
    // Gives back only the lines of standard error and checks the rest itself: a missing font is
    // worth a remark, but the status stays 0 and the picture and the dump are made.
    const auto captured = [&](const char* sheet) {
        SCOPED_TRACE(sheet);
        const Outcome outcome = dump({"--open", sheet, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_GT(colours_of(QImage(home.filePath("a.png"))), 10);
        EXPECT_FALSE(outcome.dump.isEmpty());
        return outcome.errors;
    };
    // The same sheet without the configuration has to be silent first. This shows that the machine
    // does have a Chinese font, so that the line in the loop comes from fonts.conf and not from
    // the machine.
    EXPECT_THAT(captured("w_view_sale"), IsEmpty());
    environment.insert("FONTCONFIG_FILE", home.filePath("fonts.conf"));
    for (const char* sheet : {"w_view_sale", "w_view_sale_echarts"})
        EXPECT_THAT(captured(sheet), ElementsAre("erp-dashboards: no font for Chinese is installed, so the sheets draw "
                                                 "their Chinese as boxes; the package fonts-wqy-microhei has one, "
                                                 "WenQuanYi Micro Hei"));
}

TEST_F(TheProgram, SaysWhyItCannotOpenADatabase) {
    const CompanyHost company;
    put_file(home.filePath("letter.txt"), "Dear Sir, this is not a database.");
    put_file(home.filePath("empty.db"), {});
    QDir(home.path()).mkdir("folder");
    for (const QString copy : {"secret.db", "locked.db"}) ASSERT_TRUE(QFile::copy(company.file, home.filePath(copy)));
    // No permission at all, not even for the owner, so that the file exists but cannot be opened
    // for reading.
    QFile::setPermissions(home.filePath("secret.db"), {});
    // Root may read a file whatever its permissions say, so without this the case of secret.db
    // would succeed where the tests run as root.
    drop_privileges();
    // Held by the test's own process until the end of the test, through all the cases, but only
    // locked.db is affected. While one connection has an exclusive transaction, SQLite lets no
    // other read the file.
    Transaction other_program({.name = home.filePath("locked.db")});
    other_program.connect();
    other_program.execute("begin exclusive");

    const struct {
        const char* file;
        const char* cause;
    } cases[] = {
        {"missing.db", "there is no such file"},
        {"folder", "it is a folder"},
        {"secret.db", "it may not be read"},
        {"letter.txt", "it is not an SQLite database"},
        {"empty.db", "it is empty, not an SQLite database"},
        {"locked.db", "another program still holds it locked"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = dump({"--database", c.file});
        EXPECT_EQ(outcome.status, 2) << c.file;
        EXPECT_THAT(outcome.errors,
                    ElementsAre(AllOf(Mentions(QString("cannot open ") + c.file + ": "), Mentions(c.cause))));
    }
    EXPECT_FALSE(QFile::exists(home.filePath("missing.db")));
}

TEST_F(TheProgram, WritesTheSampleCompanyWholeOrLeavesTheEarlierOneAsItWas) {
    const QDir folder(home.filePath(".local/share/erp-dashboards"));
    const QString company = folder.filePath("sample-company.db");
    // The star also finds names that only begin like the company's, such as a journal or an
    // unfinished copy beside it, so comparing two listings shows anything that a failed write
    // leaves.
    const auto written = [&] { return folder.entryList({"sample-company.db*"}, QDir::Files | QDir::Hidden); };
    // The order matters, since both rounds share one home folder. The first has no company yet,
    // and its failed run must leave none; the second first writes one for 2026-03-14 and then
    // fails to replace it.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier one" : "a first one");
        if (earlier) {
            ASSERT_EQ(dump({"--today", "2026-03-14"}).status, 0);
        }
        const QStringList files = written();
        const QByteArray before = content_of(company);
        // The room has to be smaller than the sample company, or the run would succeed and the
        // test would check nothing.
        fill_disk(1'000'000);
        // One day later than the company that is there, so that the program has to write a new one
        // instead of opening the earlier.
        const Outcome outcome = dump({"--today", "2026-03-15"});
        // Takes the limit away again by a modifier with the largest size; without it the next
        // round could not write its earlier company.
        fill_disk(std::numeric_limits<qint64>::max());

        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors,
                    ElementsAre(AllOf(Mentions("cannot write " + company + ": "), Mentions("File too large"))));
        EXPECT_EQ(written(), files);
        // A plain truth instead of EXPECT_EQ, which on a failure would print both databases in
        // full.
        EXPECT_TRUE(content_of(company) == before);
    }
}

TEST_F(TheProgram, SaysThatAnotherProgramHoldsTheSampleCompany) {
    ASSERT_EQ(dump({"--today", "2026-03-14"}).status, 0);
    const QString company = home.filePath(".local/share/erp-dashboards/sample-company.db");
    Transaction other_program({.name = company});
    other_program.connect();
    other_program.execute("begin exclusive");
    // The first day is that of the company that is there, which only has to be opened, and the
    // second would need it written anew. The lock has to be reported in the same words both times.
    for (const char* today : {"2026-03-14", "2026-03-15"}) {
        SCOPED_TRACE(today);
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = dump({"--today", today});
        // It waits as long as a Transaction, not the whole minute of a sample company written before.
        EXPECT_LT(clock.elapsed(), 3 * lock_wait_ms) << "waited for the lock";
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, ElementsAre(AllOf(Mentions("cannot open " + company + ": "),
                                                      Mentions("another program still holds it locked after a wait"))));
    }
}

/// Names the dialog of the running program and answers it with Return, again and again until the program has gone: a
/// key that comes before the dialog takes keys is lost. The dialog is found by its process, since a window of a program
/// that has gone may leave its id to a new one. Answers what it named; nothing where no dialog came up.
QString answer_dialog(QProcess& program, const QString& xdotool) {
    const QString id = QString::number(program.processId());
    QString named;
    for (const QDeadlineTimer deadline(120'000); !deadline.hasExpired();) {
        QProcess user;
        user.setProcessEnvironment(program.processEnvironment());
        // One xdotool call does all of it: search finds a visible window that has both the process
        // id and the name, since --all asks for every condition, getwindowname prints its name,
        // and key presses Return in that same window, %1 being the first one found.
        user.start(xdotool, {"search", "--all", "--onlyvisible", "--pid", id, "--name", "^erp-dashboards$",
                             "getwindowname", "%1", "key", "--window", "%1", "Return"});
        user.waitForFinished();
        // Each round that finds the dialog adds its name once more, so the result may hold it
        // several times. The caller therefore asks only whether the name is in it.
        named += user.readAllStandardOutput();
        // The state is asked first because waitForFinished answers false for a process that has
        // already ended. Otherwise its 200 ms are the pause between two presses. After two minutes
        // the loop gives up and leaves the waiting to run.
        if (program.state() == QProcess::NotRunning || program.waitForFinished(200)) break;
    }
    return named;
}

// Started from a desktop, its standard error goes nowhere.
TEST_F(TheProgram, ShowsWhyAWindowCannotStartInADialog) {
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty()) GTEST_SKIP() << "xdotool is not installed";

    for (const QStringList& arguments :
         {QStringList{"--database", "missing.db"}, QStringList{"--odbc", "no-such-source"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // A server for each: where the dialog has gone between the press of Return and its release, the key stays
        // down, and would close the next dialog at once.
        const XServer server;
        if (!server.failure.isEmpty()) GTEST_SKIP() << server.failure.toStdString();
        environment.insert("DISPLAY", server.display);
        QString answered;
        // The program goes on only when its dialog is closed, so the answer has to come while it
        // runs. run calls this function between the start and its own wait for the end.
        const Outcome outcome = run(arguments, [&](QProcess& program) { answered = answer_dialog(program, xdotool); });
        EXPECT_THAT(answered, Mentions("erp-dashboards")) << "no dialog";
        EXPECT_EQ(outcome.status, 2);
        // The dialog comes in addition to the line on standard error and does not replace it.
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions("cannot open")));
    }
}

TEST_F(TheProgram, UsesNamesByteForByte) {
    namespace fs = std::filesystem;
    // On Linux a std::filesystem path holds the bytes of a name as they are. A QString would
    // replace a byte that is not valid UTF-8, so this test reaches its files by such paths and not
    // by QFile.
    const fs::path folder = home.path().toStdString();
    const CompanyHost company;
    fs::copy_file(company.file.toStdString(), folder / "co\377.db");
    const struct {
        QStringList arguments;
        int status;
        const char* said = "";    ///< In the one line of a status 2.
        const char* written = ""; ///< By a status 0.
    } cases[] = {
        {{"--dump", "d\\377.json"}, 0, "", "d\377.json"},
        {{"--screenshot", "s\\375.png"}, 0, "", "s\375.png"},
        {{"--database", "co\\377.db", "--dump", "dump.json"}, 0, "", "dump.json"},
        {{"--app-dir", "app\\376", "--open", "w_view_sale_echarts", "--dump", "dump.json"},
         0,
         "",
         "app\376/view/sale.html"},
        {{"--database", "gone\\377.db", "--dump", "d\\374.json"},
         2,
         "cannot open gone\uFFFD.db: there is no such file"},
        {{"--user", "a\\377", "--dump", "d\\374.json"}, 2, "--user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Two of the cases write this same name, so a file left by the first would make the second
        // pass without writing anything.
        fs::remove(folder / "dump.json");
        const Outcome outcome = run_with_bytes(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        if (c.status == 2)
            EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.said)));
        else
            EXPECT_TRUE(fs::exists(folder / c.written) && fs::file_size(folder / c.written) > 0) << c.written;
    }
    EXPECT_FALSE(fs::exists(folder / "d\374.json")) << "made for a start that failed";
    EXPECT_FALSE(fs::exists(folder / "gone\377.db"));
    // Looks through everything that all the cases left. A program that passed a name through text
    // on its way would have made a file with the replacement character where the odd byte was,
    // even if its status was 0.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder))
        EXPECT_THAT(file.path().filename().string(), Not(HasSubstr("\uFFFD"))) << "a name with its bytes replaced";
    // The home folder is removed by names as text.
    for (const char* name : {"co\377.db", "d\377.json", "s\375.png", "app\376"}) fs::remove_all(folder / name);
}

/// A folder named for HOME or XDG_DATA_HOME with their bytes replaced would be no one's, as beside an ordinary user's
/// home, which is not theirs to write.
TEST_F(TheProgram, MakesItsFoldersWhereHomeAndTheDataFolderSayByteForByte) {
    namespace fs = std::filesystem;
    const fs::path folder = home.path().toStdString();
    for (const char* name : {"jos\351", "data\351"}) fs::create_directory(folder / name);
    drop_privileges();
    // From here on nothing new can be made in the home folder itself, only in the two folders
    // below it. A program that replaced the byte would look for a folder that is not there, could
    // not make it, and would fail. It has to come after drop_privileges, which copies the program
    // into this folder and without which root could still write.
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner));
    // The backslash makes the whole value printf's format, the path of the home folder included,
    // so that path must not hold a percent sign or a backslash of its own.
    const QString byte_named_home = "HOME=" + home.path() + "/jos\\351";
    // The first case has only HOME and expects .local/share below it. In the second XDG_DATA_HOME
    // takes precedence, and its last folder does not exist yet. In the third --app-dir asks for
    // several new folders one below the other, the first of them again with an odd byte.
    const struct {
        QStringList variables, arguments;
        const char* made;
    } cases[] = {
        {{byte_named_home}, {}, "jos\351/.local/share/erp-dashboards/sample-company.db"},
        {{byte_named_home, "XDG_DATA_HOME=" + home.path() + "/data\\351/a"},
         {},
         "data\351/a/erp-dashboards/sample-company.db"},
        {{byte_named_home}, {"--app-dir", "jos\\351/n\\351/sub/app"}, "jos\351/n\351/sub/app/laid-out.sha256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        // The working folder is still the home folder, so the relative path of the dump leads into
        // jos\351, which may be written, and not beside it, where nothing may.
        const Outcome outcome = run_with_bytes(
            QStringList{"--today", "2025-06-30", "--open", "w_view_boss", "--dump", "jos\\351/dump.json"} + c.arguments,
            c.variables);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors, IsEmpty());
        EXPECT_TRUE(fs::exists(folder / c.made));
    }
    // Said by the names that the system gave, not those by which the program reaches them.
    std::ofstream(folder / "jos\351/.local/share/erp-dashboards/view/boss.html") << "<p>mine";
    // The first case laid out the pages in this folder, and boss.html now holds other text than
    // what was laid out. This start has to keep it, put its own page beside it and say so in one
    // line.
    const Outcome changed = run_with_bytes(
        {"--today", "2025-06-30", "--open", "w_view_boss", "--dump", "jos\\351/dump.json"}, {byte_named_home});
    EXPECT_THAT(changed.errors, ElementsAre("erp-dashboards: kept your " + home.path() +
                                            "/jos\uFFFD/.local/share/erp-dashboards/view/boss.html; ours is beside it "
                                            "as boss.html.new"));
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder))
        EXPECT_THAT(file.path().filename().string(), Not(HasSubstr("\uFFFD"))) << "a name with its bytes replaced";
    // The home folder is removed by names as text.
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const char* name : {"jos\351", "data\351"}) fs::remove_all(folder / name);
}

TEST_F(TheProgram, CapturesAnAssemblySheetOfAWorkOrderThatExistsInTheFormatThatTheSuffixNames) {
    const QStringList board{"--open", "w_view_make_task_main"};
    // A case sets only what it checks: -1 parts and an empty format leave those checks out. "
    // ZP-0002 " loses its spaces and gives the 6 parts of that order, while "ZP-0002-1" is
    // accepted too but has none below it. The suffix counts without regard to case, so a.JPEG
    // becomes a jpeg.
    const struct {
        QStringList arguments;
        int status;
        const char* said = "";   ///< In the one line of a status 2.
        int parts = -1;          ///< Rows of a dump.
        const char* format = ""; ///< Of a.* by its content.
    } cases[] = {
        {board + QStringList{"--dump", "dump.json"}, 2, "needs --parent"},
        {board + QStringList{"--screenshot", "a.png"}, 2, "needs --parent"},
        {board + QStringList{"--parent", "ZP-9999", "--dump", "dump.json"}, 2, "ZP-9999"},
        {{"--open", "w_view_make_task_main_echarts", "--parent", "ZP-9999", "--dump", "dump.json"}, 2, "ZP-9999"},
        {board + QStringList{"--parent", " ", "--dump", "dump.json"}, 2, "--parent needs a value"},
        {{"--open", "w_view_sale", "--parent", "ZP-0001", "--dump", "dump.json"}, 2, "w_view_sale"},
        {{"--parent", "ZP-0001", "--dump", "dump.json"}, 2, "--parent"},
        {board + QStringList{"--parent", "  ZP-0002 ", "--dump", "dump.json"}, 0, "", 6},
        {board + QStringList{"--parent", "ZP-0002-1", "--dump", "dump.json"}, 0, "", 0},
        {board + QStringList{"--parent", "ZP-0001", "--screenshot", "a.jpg"}, 0, "", -1, "jpeg"},
        {{"--screenshot", "a.JPEG"}, 0, "", -1, "jpeg"},
        {{"--screenshot", "a.bmp"}, 0, "", -1, "bmp"},
        {{"--screenshot", "a.Png"}, 0, "", -1, "png"},
        {{"--screenshot", "a.txt", "--dump", "dump.json"}, 2, "a.txt"},
        {{"--screenshot", "a.gif"}, 2, "a.gif"},
        {{"--screenshot", "a"}, 2, "named a;"},
        // Qt's writer would shrink it to 256 pixels.
        {{"--screenshot", "a.ico", "--dump", "dump.json"}, 2, "cannot write a.ico: the ico format cannot hold"},
        {{"--screenshot", "a.cur"}, 2, "cannot write a.cur: the cur format cannot hold"},
        // The picture would be written over the dump.
        {{"--dump", "a.png", "--screenshot", "a.png"}, 2, "--dump a.png and --screenshot a.png name the same file"},
        {{"--dump", "a.png", "--screenshot", "./a.png"}, 2, "name the same file"},
        {{"--dump", home.filePath("a.png"), "--screenshot", "a.png"}, 2, "name the same file"},
        {{"--dump", "here/a.png", "--screenshot", "a.png"}, 2, "name the same file"},
    };
    // "here" is the home folder under a second name, so here/a.png and a.png are one file. Neither
    // exists when the program starts, so it has to find this out from the folders, not from the
    // files.
    ASSERT_TRUE(QFile::link(".", home.filePath("here")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Pictures of the case before would be counted as this one's. dump.json needs no such
        // care, since run removes it before each start.
        for (const QString& file : QDir(home.path()).entryList({"a.*"})) QFile::remove(home.filePath(file));
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        // Lists "a" by itself for the case of a name without a suffix, which "a.*" does not match.
        // A refused start must have made neither picture nor dump, even where only one of the two
        // names was wrong.
        const QStringList written = QDir(home.path()).entryList({"a.*", "a", "dump.json"}, QDir::Files);
        if (c.status == 2) {
            EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.said)));
            EXPECT_THAT(written, IsEmpty());
            continue;
        }
        EXPECT_THAT(outcome.errors, IsEmpty());
        if (c.parts >= 0) {
            const QJsonArray parts = outcome.dump["lists"]["dw_1"].toArray();
            EXPECT_EQ(parts.size(), c.parts);
            // The parts of an order carry its number and a dash before their own, so a row of
            // another order would be noticed here.
            for (const QJsonValue part : parts) EXPECT_TRUE(part["num"].toString().startsWith("ZP-0002-"));
        }
        if (*c.format) {
            ASSERT_THAT(written, SizeIs(1));
            QImageReader picture(home.filePath(written[0]));
            // Without this the reader would also go by the suffix, and a file of another format
            // under the name a.jpg could pass for a jpeg.
            picture.setDecideFormatFromContent(true);
            EXPECT_EQ(picture.format(), c.format);
            EXPECT_GT(colours_of(picture.read()), 10);
        }
    }
}

/// A descriptor named as /dev/stdout is, is the caller's, and is written into where it stands, as a shell's redirection
/// is: after what the file held, among the lines of a script, whatever the folder lets the user do.
TEST_F(TheProgram, WritesIntoTheDescriptorThatItIsGivenAtItsPlace) {
    const QString capture = "\"$0\" --today 2025-06-30 --open w_view_boss ";
    // "earlier\n{" shows that the dump went behind what the file held, and "}\n" before "footer\n"
    // that the program moved the shell's own place in the file along, so that the next command
    // writes after it. A pipeline has the status of its last command, so the script with the
    // broken pipe carries the program's status out in a file.
    const struct {
        QString script;
        int status;
        const char* said = "";   ///< In the one line of a status 2; none where standard error is closed.
        const char* starts = ""; ///< What log.txt then starts with.
        const char* ends = "";
    } cases[] = {
        {"echo earlier > log.txt; " + capture + "--dump /dev/stdout >> log.txt", 0, "", "earlier\n{", "}\n"},
        {"(echo header; " + capture + "--dump /dev/stdout; echo footer) > log.txt", 0, "", "header\n{", "}\nfooter\n"},
        {"echo earlier > log.txt; " + capture + "--dump /dev/stderr 2>> log.txt", 0, "", "earlier\n{"},
        {"echo earlier > log.txt; " + capture + "--dump /proc/self/fd/3 3>> log.txt", 0, "", "earlier\n{"},
        {capture + "--screenshot /dev/stdout > log.txt", 0, "", "\x89PNG"},
        {capture + "--screenshot /dev/fd/1 | cat > log.txt", 0, "", "\x89PNG"},
        // The shell may open the file where the program could put no file of its own beside it.
        {"mkdir shut; echo earlier > shut/log.txt; chmod a-w shut; (cd shut && " + capture +
             "--dump /dev/stdout >> log.txt); written=$?; chmod u+w shut; mv shut/log.txt .; exit $written",
         0, "", "earlier\n{"},
        {capture + "--dump /dev/stdout >&-", 2, "cannot write /dev/stdout: Bad file descriptor"},
        // Said where nothing can see it: into /dev/null, which holds the number.
        {capture + "--dump /dev/stderr 2>&-", 2},
        // The number that the program would take for the company that it reads.
        {capture + "--dump /proc/self/fd/3 3>&-", 2, "cannot write /proc/self/fd/3: Bad file descriptor"},
        {capture + "--dump /dev/fd/3 3< /dev/null", 2, "cannot write /dev/fd/3: Bad file descriptor"},
        {capture + "--dump /dev/stdout > /dev/full", 2, "cannot write /dev/stdout: No space left on device"},
        // The reader has gone long before the sheet has loaded.
        {"{ " + capture + "--dump /dev/stdout; echo $? > status; } | :; exit $(cat status)", 2,
         "cannot write /dev/stdout: Broken pipe"},
        {"\"$0\" --help > /dev/full", 2, "cannot write standard output: No space left on device"},
        {"\"$0\" --help >&-", 2, "cannot write standard output: Bad file descriptor"},
    };
    const QString company = home.filePath(".local/share/erp-dashboards/sample-company.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        // The log is the only file that the scripts share and append to, so one left by an earlier
        // script would stand before the text that is expected at its start.
        QFile::remove(home.filePath("log.txt"));
        const Outcome outcome = run_in_shell(c.script);
        EXPECT_EQ(outcome.status, c.status);
        // Where standard error is closed, nothing can be said, so that case goes on to the check
        // that there are no lines and ends there, before the log is read.
        if (c.status == 2 && *c.said) {
            EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.said)));
            continue;
        }
        EXPECT_THAT(outcome.errors, IsEmpty());
        if (c.status == 2) continue;
        const QByteArray log = content_of(home.filePath("log.txt"));
        EXPECT_TRUE(log.startsWith(c.starts) && log.endsWith(c.ends)) << log.left(40).toStdString();
        // Every SQLite file begins with these words. A dump that reached descriptor 3 after the
        // program had opened its company there would have replaced them.
        EXPECT_TRUE(content_of(company).startsWith("SQLite format 3")) << "the company was written over";
    }
}

/// A name is a descriptor's where the system's own look-up finds one, as `ls` shows: /dev/fd/01 is no name of
/// descriptor 1, nor is a name below it.
TEST_F(TheProgram, TakesADescriptorByTheNamesThatTheSystemGivesIt) {
    // The accepted paths reach descriptor 1 only by detours that the system itself resolves.
    // Dropping slashes, dots or zeros from the text would not do: "01" is a number equal to 1 but
    // not a name in that folder, and "1/../1" goes through something that is no folder.
    const struct {
        const char* path;
        const char* said; ///< Why the system finds no file there; none where it is standard output.
    } cases[] = {
        {"/dev/fd/1", nullptr},
        {"/proc/self/fd/1", nullptr},
        {"/dev//fd/./1", nullptr},
        {"/dev/fd/../fd/1", nullptr}, // /dev/fd/.. is /proc/self
        {"/dev/fd/01", "No such file or directory"},
        {"/proc/self/fd/01", "No such file or directory"},
        {"/dev/fd/00", "No such file or directory"},
        {"/dev/fd/+1", "No such file or directory"},
        {"/dev/fd/ 1", "No such file or directory"},
        {"/dev/fd/4294967297", "No such file or directory"}, // 1 where it is cut to 32 bits
        {"/dev/fd/../stdout", "No such file or directory"},
        {"/dev/fd/1/", "Not a directory"},
        {"/dev/fd/1/.", "Not a directory"},
        {"/dev/fd/1/../1", "Not a directory"},
        {"/dev/stdout/../stdout", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QFile::remove(home.filePath("log.txt"));
        // The path stands in single quotes because one of them holds a space, which the shell
        // would otherwise take as the end of the argument.
        const Outcome outcome =
            run_in_shell(QString("\"$0\" --today 2025-06-30 --open w_view_boss --dump '%1' > log.txt").arg(c.path));
        EXPECT_EQ(outcome.status, c.said ? 2 : 0);
        EXPECT_EQ(outcome.errors, c.said
                                      ? QStringList{QString("erp-dashboards: cannot write %1: %2").arg(c.path, c.said)}
                                      : QStringList());
        // The shell creates log.txt before the program starts, so its mere presence says nothing.
        // It begins with the brace of a dump just where the path was accepted.
        EXPECT_EQ(content_of(home.filePath("log.txt")).startsWith('{'), !c.said);
    }
}

/// A capture written over the database or a file of the application folder that the sheets read would leave nothing
/// to open at the next start, whichever name reaches it.
TEST_F(TheProgram, RefusesToWriteACaptureOverAFileThatItReads) {
    // The first capture lays out the data folder and writes the sample company, which the copy,
    // the links and several of the cases below need.
    ASSERT_EQ(dump({"--today", "2025-06-30"}).status, 0);
    const QDir folder(home.path());
    const QString data = ".local/share/erp-dashboards/";
    ASSERT_TRUE(QFile::copy(folder.filePath(data + "sample-company.db"), folder.filePath("co.db")));
    put_file(folder.filePath(data + "settings.ini"), "[General]\ntheme=2\n");
    ASSERT_TRUE(QFile::link("co.db", folder.filePath("link.db")));
    ASSERT_TRUE(QFile::link("co.db", folder.filePath("link.png")));
    // A hard link is a second name of equal rank, with nothing to follow to the first. Comparing
    // resolved paths would miss it; the two names agree only in the file that they stand for.
    ASSERT_EQ(link(QFile::encodeName(folder.filePath("co.db")), QFile::encodeName(folder.filePath("hard.db"))), 0);
    ASSERT_TRUE(QFile::link(".", folder.filePath("here")));
    ASSERT_TRUE(QFile::link(data + "sample-company.db", folder.filePath("sample.png")));
    const QStringList capture = {"--today", "2025-06-30", "--open", "w_view_boss"};
    const QStringList company = capture + QStringList{"--database", "co.db"};
    // An empty `over` marks the one case that has to succeed: a new name beside the database. In
    // the last case the folder app does not exist yet, so the program has to know the file by its
    // place among those that it would lay out, and has to refuse before it lays them out.
    const struct {
        QStringList arguments;
        QString over; ///< The file that it reads.
    } cases[] = {
        {company + QStringList{"--dump", "co.db"}, "co.db"},
        {company + QStringList{"--dump", "./co.db"}, "co.db"},
        {company + QStringList{"--dump", "here/co.db"}, "co.db"},
        {company + QStringList{"--dump", folder.filePath("co.db")}, "co.db"},
        {company + QStringList{"--dump", "link.db"}, "co.db"},
        {company + QStringList{"--dump", "hard.db"}, "co.db"},
        {company + QStringList{"--screenshot", "link.png"}, "co.db"},
        {company + QStringList{"--dump", "co.json"}, ""},
        {capture + QStringList{"--dump", data + "sample-company.db"}, data + "sample-company.db"},
        {capture + QStringList{"--screenshot", "sample.png"}, data + "sample-company.db"},
        {capture + QStringList{"--dump", data + "settings.ini"}, data + "settings.ini"},
        {capture + QStringList{"--dump", data + "table-settings.ini"}, data + "table-settings.ini"},
        {capture + QStringList{"--dump", data + "view/boss.html"}, data + "view/boss.html"},
        {capture + QStringList{"--screenshot", data + "pic/view/viewbg.jpg"}, data + "pic/view/viewbg.jpg"},
        {capture + QStringList{"--app-dir", "app", "--screenshot", "app/ico/ok.ico"}, "app/ico/ok.ico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QByteArray before = content_of(folder.filePath(c.over));
        const Outcome outcome = run(c.arguments);
        if (c.over.isEmpty()) {
            EXPECT_EQ(outcome.status, 0) << "a database that is not written over";
            continue;
        }
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions("would be written over")));
        EXPECT_EQ(content_of(folder.filePath(c.over)), before);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("app"))) << "laid out for a capture that was refused";

    // The descriptor that a shell opened to append is the database itself.
    const QByteArray before = content_of(folder.filePath("co.db"));
    // "$@" hands the arguments of `company` on unsplit. The append matters: with a single > the
    // shell itself would have emptied the database before the program started, and the comparison
    // below would fail whatever the program did.
    const Outcome appended = run_in_shell("\"$0\" \"$@\" --dump /dev/stdout >> co.db", company);
    EXPECT_EQ(appended.status, 2);
    EXPECT_THAT(appended.errors, ElementsAre(Mentions("--dump /dev/stdout would be written over co.db")));
    EXPECT_EQ(content_of(folder.filePath("co.db")), before);
}

/// The lines of a warning, as standard error holds them.
QStringList warned(const QStringList& lines) {
    QStringList said;
    for (const QString& line : lines) said << "erp-dashboards: " + line;
    return said;
}

TEST_F(TheProgram, WarnsOfAFailedLoadLineByLineAndStillWritesItsFiles) {
    Ledger ledger;
    // The database stays a valid file that opens without complaint, so the failure comes only when
    // a sheet queries one of these tables. That makes it a warning with status 1 and not a refusal
    // with status 2.
    ledger.run("drop table main; drop table make_task; drop table dashpanel");
    const struct {
        const char* open;
        QStringList warning;
    } cases[] = {
        {"w_view_sale", {"数据加载失败！", "no such table: dashpanel", "no such table: main"}},
        {"w_view_make_task", {"数据加载失败！", "no such table: make_task"}},
        {"w_view_store_echarts", {"数据加载失败！", "no such table: dashpanel", "no such table: main"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        const Outcome outcome = dump({"--database", ledger.file, "--open", c.open, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 1);
        // The whole list is compared, so each missing table is named once, in this order, and
        // every line carries the program's name in front, not just the first.
        EXPECT_EQ(outcome.errors, warned(c.warning));
        EXPECT_TRUE(outcome.dump.contains("statements") && !outcome.dump["document"].isObject());
        // remove answers true only where there was a file, so this both checks that the picture
        // was written in spite of the failure and clears it away for the next case.
        EXPECT_TRUE(QFile::remove(home.filePath("a.png")));
    }
}

// Under a limit too low for it, the browser engine would end the program by a signal, or hang.
TEST_F(TheProgram, CapturesAWebSheetUnderTheHardLimitOfOpenFilesOrSaysWhyItCannot) {
    // The two lines of a web sheet that could not be shown, with the limit that the program found,
    // so that a case also checks the number that it is told.
    const auto refused = [](int limit) {
        return warned({"页面显示失败！", QString("浏览器引擎无法启动：本程序最多只能同时打开 %1 个文件，至少要 256 个"
                                                 "（ulimit -n）")
                                             .arg(limit)});
    };
    // It is the hard limit that counts: 20 under 4096 succeeds, while 20 under 20 does not even
    // start. Between 32 and 255 the program starts but the browser engine does not, which gives
    // status 1; 256 is the first limit that is enough, and 255 stands just below it.
    const struct {
        int soft, hard;
        int status;
        QStringList errors;
    } cases[] = {
        {20, 4096, 0, {}},
        {256, 256, 0, {}},
        {40, 40, 1, refused(40)},
        {20, 20, 2, {"erp-dashboards: cannot start with at most 20 open files (ulimit -n); it needs 32"}},
        {8, 8, 2, {"erp-dashboards: cannot start with at most 8 open files (ulimit -n); it needs 32"}},
        {255, 255, 1, refused(255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 under %2").arg(c.soft).arg(c.hard).toStdString());
        limit_open_files(c.soft, c.hard);
        const Outcome outcome = dump({"--open", "w_view_boss_echarts", "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(outcome.dump["document"].isObject(), c.status == 0);
        // A picture is still written with status 1, though the page is not in the dump, and none
        // with status 2. As remove answers whether there was a file, it also leaves the folder
        // clean for the next case.
        EXPECT_EQ(QFile::remove(home.filePath("a.png")), c.status != 2);
    }
}

// Standard error is for the program's warnings; the browser engine's log shows there only when the user asks for it.
TEST_F(TheProgram, ShowsTheBrowserEnginesLogOnlyWhenAskedTo) {
    const QStringList capture{"--open", "w_view_boss_echarts", "--screenshot", "a.png"};
    EXPECT_THAT(dump(capture).errors, IsEmpty());
    // The capture before this line has to be silent, which shows that the log seen below comes
    // from the flags alone.
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--enable-logging=stderr --v=1");
    const Outcome outcome = dump(capture);
    EXPECT_EQ(outcome.status, 0);
    // The engine's log lines name their source file and line, as in "name.cc(12)", which the
    // program's own warnings do not.
    EXPECT_THAT(outcome.errors, Contains(Mentions(".cc(")));
}

// Standard error is held while Qt starts the platform, for the reason of a failure that a library writes there.
TEST_F(TheProgram, ShowsQtsRemarksOnTheStartOfThePlatformWhenAskedTo) {
    const QStringList capture{"--open", "w_view_sale"};
    EXPECT_THAT(dump(capture).errors, IsEmpty());
    environment.insert("QT_LOGGING_RULES", "qt.qpa.plugin=true");
    // The remark is written while standard error is held back, so it can appear here only if the
    // program passes on what it held after a start that went well. It also shows that a capture
    // runs on the offscreen platform.
    const Outcome outcome = dump(capture);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.errors, Contains(Mentions(R"(Successfully loaded Qt platform plugin "offscreen")")));
}

TEST_F(TheProgram, StartsWithTheUsersDefaultPage) {
    Ledger ledger;
    // One user has a page that exists and the other a name that is no page, and the user "admin",
    // asked for further down, has no row here.
    ledger.run("insert into dashpanel (userid, defaultpage) values ('王芳', 'store'), ('李强', 'no such page')");
    const auto start_of = [&](const char* user) { return dump({"--database", ledger.file, "--user", user}).dump; };
    // The texts tell which sheet came up. A default page that does not exist must not stop the
    // start: the second user gets a sheet all the same, recognised by its text for new orders.
    EXPECT_TRUE(figures_of(start_of("王芳")).contains("texts/t_kcyj"));
    EXPECT_TRUE(figures_of(start_of("李强")).contains("texts/t_neworder"));

    // The host's look at the settings is not one of the sheet's statements.
    EXPECT_EQ(start_of("admin")["statements"].toInt(),
              dump({"--database", ledger.file, "--open", "w_view_sale"}).dump["statements"].toInt());
}

TEST_F(TheProgram, ShowsAReadOnlyDatabase) {
    const CompanyHost company;
    const QString file = home.filePath("read-only.db");
    ASSERT_TRUE(QFile::copy(company.file, file) && QFile::setPermissions(file, QFile::ReadOwner));
    // Root could write the file in spite of its permissions, and then the test would not show that
    // the program gets by with reading.
    drop_privileges();

    const Outcome outcome = dump({"--database", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(figures_of(outcome.dump)["lists/dw_order"].toArray().isEmpty());
}

/// As in a shared folder that an administrator laid out.
TEST_F(TheProgram, OpensTheSheetsOfAFolderThatItCannotWriteAndSaysWhyItCannotLayOneOut) {
    QDir(home.path()).mkdir("new");
    // This run, while everything may still be written, lays out the folder "used" and saves the
    // stage pictures of the orders on the board, which the later runs then find in place.
    const Outcome first = dump({"--app-dir", "used", "--open", "w_view_make_task"});
    ASSERT_EQ(first.status, 0);
    // The name of a stage picture is the number of its order followed directly by the number of
    // the stage: stage 1 of an order ZP-0001 would be ZP-00011.jpg. This is the first stage of the
    // first order listed.
    const QString stage = "used/chart/" + first.dump["lists"]["dw_1"][0]["num"].toString() + "1.jpg";
    drop_privileges();
    // Changes the folders below "used" and leaves the files as they are. Without the write
    // permission no file can be made or removed in a folder, but reading and entering it remain
    // allowed, which is all that opening a sheet should need.
    const auto read_only = [&](bool read_only) {
        for (QDirIterator folders(home.filePath("used"), QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDirIterator::Subdirectories);
             folders.hasNext();)
            QFile::setPermissions(folders.next(), read_only ? QFile::ReadOwner | QFile::ExeOwner
                                                            : QFile::WriteOwner | QFile::ReadOwner | QFile::ExeOwner);
    };

    // The same board is opened twice: with its stage picture in place it has to be silent, and
    // only with the picture gone, when it cannot save a new one, does it warn.
    const struct {
        const char* open;
        bool stage_missing;
        int status;
        const char* said = ""; ///< The first line of a warning.
    } cases[] = {
        {"w_view_sale", false, 0},
        {"w_view_sale_echarts", false, 0},
        {"w_view_make_task", false, 0},
        {"w_view_make_task", true, 1, "工序图片保存失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        // Removing a file needs write permission on its folder, so this has to come before the
        // folders are closed.
        if (c.stage_missing) QFile::remove(home.filePath(stage));
        read_only(true);
        const Outcome outcome = dump({"--app-dir", "used", "--open", c.open});
        // Opened again at once, for the removal in a later case and because the temporary home
        // folder could not be cleared away with closed folders in it.
        read_only(false);
        EXPECT_EQ(outcome.status, c.status);
        if (c.status == 0)
            EXPECT_THAT(outcome.errors, IsEmpty());
        else
            EXPECT_THAT(outcome.errors, ElementsAre("erp-dashboards: " + QString(c.said),
                                                    Mentions("erp-dashboards: 无法写入 " + home.filePath(stage))));
    }

    // Unlike "used", this folder is empty, so the program would have to lay its files out here
    // before it could open a sheet. It therefore refuses with status 2 and does not just warn.
    QFile::setPermissions(home.filePath("new"), QFile::ReadOwner | QFile::ExeOwner);
    const Outcome outcome = dump({"--app-dir", "new"});
    EXPECT_EQ(outcome.status, 2);
    // In the language of the line that carries it, whatever that of the translation that the program loads.
    EXPECT_THAT(outcome.errors,
                ElementsAre(AllOf(Mentions("cannot write " + home.filePath("new/")), Mentions("Permission denied"))));
}

TEST_F(TheProgram, BringsTheFilesOfAnEarlierVersionUpToDateAndKeepsThoseThatTheUserChanged) {
    const QDir folder(home.filePath("app"));
    folder.mkpath("view");
    // These pages come from the test's resources. The folder gets no laid-out.sha256, so the
    // program has no record of having written them and has to recognise them by their content.
    for (const QString page : {"dashboard.js", "dashboard.css", "sale.html"})
        put_file(folder.filePath("view/" + page), content_of(":/earlier-version/view/" + page));
    // Guards the test itself: if the stored script already had this function, it would not stand
    // for an earlier one and the update below would prove little.
    ASSERT_FALSE(content_of(folder.filePath("view/dashboard.js")).contains("renderFailure"));
    put_file(folder.filePath("view/boss.html"), "<p>我们自己的页面");

    const Outcome outcome = dump({"--app-dir", "app", "--open", "w_view_sale_echarts"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.dump["document"].isObject());
    // store.html was not put there beforehand, so the loop also checks that a missing page is
    // added along with the updated ones. None of the four may get a .new beside it, as that is
    // only for a page that the user changed.
    for (const QString page : {"dashboard.js", "dashboard.css", "sale.html", "store.html"}) {
        EXPECT_EQ(content_of(folder.filePath("view/" + page)), content_of(":/view/" + page)) << page.toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath("view/" + page + ".new"))) << page.toStdString();
    }
    EXPECT_EQ(content_of(folder.filePath("view/boss.html")), "<p>我们自己的页面");
    EXPECT_EQ(content_of(folder.filePath("view/boss.html.new")), content_of(":/view/boss.html"));
    // A line of the list ends in two spaces and the path, so these texts match whole names and not
    // parts of longer ones. boss.html is left out, since what stands there is not what the program
    // laid out.
    EXPECT_THAT(QString(content_of(folder.filePath("laid-out.sha256"))),
                AllOf(Mentions("  view/dashboard.js\n"), Mentions("  chart/ok.jpg\n"), Not(Mentions("boss.html"))));
    // Once, at the start that writes ours beside it.
    EXPECT_THAT(outcome.errors, ElementsAre(AllOf(Mentions("kept your " + folder.filePath("view/boss.html")),
                                                  Mentions("boss.html.new"))));
    // boss.html still differs at this second start, but its .new is already there, and the user is
    // not told again.
    EXPECT_THAT(dump({"--app-dir", "app", "--open", "w_view_sale_echarts"}).errors, IsEmpty());
}

TEST_F(TheProgram, RemovesStagePicturesThatNoBoardWroteFor30Days) {
    const Outcome first = dump({"--app-dir", "app", "--open", "w_view_make_task"});
    ASSERT_EQ(first.status, 0);
    const QDir charts(home.filePath("app/chart"));
    const QString shown = charts.filePath(first.dump["lists"]["dw_1"][0]["num"].toString() + "1.jpg");
    ASSERT_TRUE(QFile::exists(shown));

    // The stages of an order that no board lists, as of a finished one.
    Transaction company({.name = home.filePath(".local/share/erp-dashboards/sample-company.db")});
    company.connect();
    // The two stages make ZZ-99991.jpg and ZZ-99992.jpg names of stage pictures that the database
    // knows. The day of the later run is the same, so the program opens this company again and
    // finds the rows in it.
    company.execute({"insert into make_task_workstage (num, sort) values ('ZZ-9999', 1), ('ZZ-9999', 2)"});

    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(set_written_time(shown, now.addDays(-10)));
    // 31 and 29 days lie on either side of the limit, so one of the two pictures has to go and the
    // other to stay. ok.jpg is far older than both but belongs to no stage, and age alone must not
    // remove it.
    ASSERT_TRUE(set_written_time(charts.filePath("ZZ-99991.jpg"), now.addDays(-31)));
    ASSERT_TRUE(set_written_time(charts.filePath("ZZ-99992.jpg"), now.addDays(-29)));
    ASSERT_TRUE(set_written_time(charts.filePath("ok.jpg"), now.addDays(-400)));

    // A second start on the same folder, since it is at a start that the old pictures are cleared
    // away; the board also writes the pictures of the orders that it shows.
    ASSERT_EQ(dump({"--app-dir", "app", "--open", "w_view_make_task"}).status, 0);
    EXPECT_FALSE(QFile::exists(charts.filePath("ZZ-99991.jpg")));
    EXPECT_TRUE(QFile::exists(charts.filePath("ZZ-99992.jpg")));
    EXPECT_TRUE(QFile::exists(charts.filePath("ok.jpg")));
    // It was set back by 10 days, so a recent time means that the board wrote it again. A picture
    // that is still shown is thus renewed and does not reach the limit. `now` was taken before the
    // run, and the minute allows for coarse file times.
    EXPECT_GT(QFileInfo(shown).lastModified(), now.addSecs(-60)) << "a board that writes a picture again";
}

} // namespace
} // namespace dashboard
