#include "tests/system/program.h"

#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>

namespace dashboard {
namespace {

using namespace testing;

MATCHER_P(Mentions, text, "") {
    return arg.contains(text);
}

void write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

/// A picture with text on it has many, since text is antialiased.
int colours_of(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) colours << picture.pixel(x, y);
    return int(colours.size());
}

class EveryClass : public TestWithParam<CatalogEntry> {
protected:
    Figures capture(const QStringList& arguments) {
        const auto outcome = program.dump(arguments + QStringList{"--open", GetParam().name, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors, IsEmpty());
        EXPECT_THAT(outcome.dump["statements"].toInt(-1), AllOf(Ge(0), Le(20)));
        EXPECT_TRUE(outcome.dump["load_ms"].isDouble());
        EXPECT_TRUE(outcome.dump[GetParam().form == CatalogEntry::web ? "document" : "lists"].isObject());
        EXPECT_GT(colours_of(QImage(program.home.filePath("a.png"))), 10);
        return figures_of(outcome.dump);
    }

    Program program;
};

TEST_P(EveryClass, IsCapturedOnTheSampleCompany) {
    const Figures figures = capture({"--parent", parent_order});
    for (const QString& name : figures.keys())
        EXPECT_FALSE(figures[name] == QJsonArray() || figures[name] == "0") << name.toStdString() << " is empty";
}

TEST_P(EveryClass, IsCapturedOnAnEmptyDatabase) {
    const Ledger empty;
    const Figures figures = capture({"--database", empty.file});
    for (const QString& name : figures.keys())
        EXPECT_TRUE(!name.startsWith("lists/") || figures[name] == QJsonArray()) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, EveryClass, ValuesIn(catalog().begin(), catalog().end()));

class TheProgram : public Test, protected Program {};

TEST_F(TheProgram, ListsItsClasses) {
    const Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const CatalogEntry& entry : catalog()) EXPECT_THAT(outcome.output, Mentions(QString(entry.name) + ' '));
}

TEST_F(TheProgram, AnswersBadInputWithOneLine) {
    write_file(home.filePath("letter.txt"), "Dear Sir, this is not a database.");
    const struct {
        QStringList arguments;
        const char* culprit;
    } cases[] = {
        {{"--colour"}, "colour"},
        {{"w_view_sale"}, "w_view_sale"},
        {{"--user"}, "--user"},
        {{"--open", "w_view_nothing"}, "w_view_nothing"},
        {{"--today", "2023-02-29"}, "2023-02-29"},
        {{"--today", "2024-3-5"}, "2024-3-5"},
        {{"--database", ""}, "--database"},
        {{"--database", "missing.db"}, "missing.db"},
        {{"--database", "letter.txt"}, "letter.txt"},
        {{"--database", "a.db", "--odbc", "erp"}, "--odbc"},
        {{"--odbc", "no-such-source"}, "ODBC"},
        {{"--app-dir", "letter.txt/app"}, "letter.txt/app"},
        {{"--screenshot", "missing/a.png"}, "missing/a.png"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(QStringList{"--dump", "dump.json"} + c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.culprit;
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions(c.culprit)));
    }
    EXPECT_FALSE(QFile::exists(home.filePath("missing.db")));
}

TEST_F(TheProgram, WarnsOfAFailedLoadAndStillWritesItsFiles) {
    Ledger ledger;
    ledger.run("drop table main; drop table make_task");
    for (const char* name : {"w_view_sale", "w_view_make_task", "w_view_store_echarts"}) {
        const Outcome outcome = dump({"--database", ledger.file, "--open", name, "--screenshot", "a.png"});
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_THAT(outcome.errors, ElementsAre(Mentions("no such table")));
        EXPECT_TRUE(outcome.dump.contains("statements") && !outcome.dump["document"].isObject()) << name;
        EXPECT_TRUE(QFile::remove(home.filePath("a.png"))) << name;
    }
}

// Standard error is for the program's warnings; the browser engine's log shows there only when the user asks for it.
TEST_F(TheProgram, ShowsTheBrowserEnginesLogOnlyWhenAskedTo) {
    const QStringList capture{"--open", "w_view_boss_echarts", "--screenshot", "a.png"};
    EXPECT_THAT(dump(capture).errors, IsEmpty());
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--enable-logging=stderr --v=1");
    const Outcome outcome = dump(capture);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.errors, Contains(Mentions(".cc(")));
}

TEST_F(TheProgram, StartsWithTheUsersDefaultPage) {
    Ledger ledger;
    ledger.run("insert into dashpanel (userid, defaultpage) values ('王芳', 'store'), ('李强', 'no such page')");
    const auto start_of = [&](const char* user) { return dump({"--database", ledger.file, "--user", user}).dump; };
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
    drop_privileges();

    const Outcome outcome = dump({"--database", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(figures_of(outcome.dump)["lists/dw_order"].toArray().isEmpty());
}

TEST_F(TheProgram, SaysThatItCannotWriteToTheApplicationFolder) {
    QDir(home.path()).mkdir("new");
    ASSERT_EQ(dump({"--app-dir", "used"}).status, 0);
    drop_privileges();

    for (const QString folder : {"new", "used/chart"}) {
        const auto permissions = QFile::permissions(home.filePath(folder));
        QFile::setPermissions(home.filePath(folder), QFile::ReadOwner | QFile::ExeOwner);
        const Outcome outcome = dump({"--app-dir", folder.section('/', 0, 0), "--open", "w_view_make_task"});
        QFile::setPermissions(home.filePath(folder), permissions);

        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, ElementsAre(AllOf(Mentions("cannot write"), Mentions(home.filePath(folder)))));
    }
}

} // namespace
} // namespace dashboard
