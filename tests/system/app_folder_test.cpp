#include "tests/support/files.h"
#include "tests/support/ledger.h"
#include "tests/support/printers.h"
#include "tests/system/program.h"

#include <QDir>
#include <QDirIterator>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

MATCHER_P(Mentions, text, "") {
    return arg.contains(text);
}

class AppFolder : public Test, protected Program {
protected:
    /// A start that lays out the folder and shows a sheet that reads its pages and pictures. The sample company would
    /// be written at the first.
    Outcome start() { return dump({"--database", ledger.file, "--app-dir", "app", "--open", "w_view_boss_echarts"}); }

    QStringList files() const {
        QStringList found;
        for (QDirIterator files(home.filePath("app"), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            found << files.next();
        return found;
    }

    Ledger ledger;
    const QString too_large = qt_error_string(EFBIG);
};

TEST_F(AppFolder, IsLaidOutWholeOnAFullDiskAndCompletedWithoutAWordOnceThereIsRoom) {
    QStringList written;
    for (const qint64 room : {0, 3'000, 30'000}) {
        SCOPED_TRACE(room);
        fill_disk(room);
        const Outcome full = start();
        EXPECT_EQ(full.status, 2);
        EXPECT_THAT(full.errors,
                    ElementsAre(AllOf(Mentions("cannot write " + home.filePath("app/")), Mentions(too_large))));
        written << files();
    }
    fill_disk(std::numeric_limits<qint64>::max());
    const Outcome roomy = start();
    EXPECT_EQ(roomy.status, 0);
    EXPECT_THAT(roomy.errors, IsEmpty());
    EXPECT_TRUE(roomy.dump["document"].isObject());
    // Nothing was left beside a file that could not be written.
    EXPECT_THAT(written, Each(AnyOfArray(files())));
    EXPECT_THAT(files(), Each(Not(Mentions(".new"))));
}

TEST_F(AppFolder, KeepsAnEarlierCaptureWhereTheDiskIsFull) {
    ASSERT_EQ(start().status, 0);
    for (const QString option : {"--screenshot", "--dump"}) {
        SCOPED_TRACE(option.toStdString());
        const QString file = home.filePath("earlier" + QString(option == "--dump" ? ".json" : ".png"));
        put_file(file, "the earlier capture");
        fill_disk(100);
        const Outcome full = run({"--database", ledger.file, "--app-dir", "app", option, file});
        fill_disk(std::numeric_limits<qint64>::max());
        EXPECT_EQ(full.status, 2);
        EXPECT_THAT(full.errors, ElementsAre(AllOf(Mentions("cannot write " + file), Mentions(too_large))));
        EXPECT_EQ(content_of(file), "the earlier capture");
        EXPECT_THAT(QDir(home.path()).entryList({"earlier*"}, QDir::Files), ElementsAre(QFileInfo(file).fileName()));
        QFile::remove(file);
    }
}

/// The pictures and the pages are laid out together, with one record.
TEST_F(AppFolder, SaysOnceThatItKeepsARecordThatIsALink) {
    ASSERT_EQ(start().status, 0);
    const QString record = home.filePath("app/laid-out.sha256");
    ASSERT_TRUE(QFile::rename(record, home.filePath("record")));
    put_file(home.filePath("record"), "");
    ASSERT_TRUE(QFile::link(home.filePath("record"), record));

    EXPECT_THAT(start().errors, ElementsAre(Mentions("kept your " + record)));
    EXPECT_THAT(start().errors, IsEmpty());
    EXPECT_EQ(content_of(home.filePath("record")), "");
}

} // namespace
} // namespace dashboard
