#include "platform/files.h"
#include "platform/laid_out_files.h"
#include "tests/support/files.h"
#include "tests/support/ledger.h"
#include "tests/support/mounts.h"
#include "tests/support/printers.h"
#include "tests/system/program.h"

#include <QDir>
#include <QDirIterator>

#include <gmock/gmock.h>
#include <sys/stat.h>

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
    Outcome start() { return start_in("app"); }
    Outcome start_in(const QString& app_dir) {
        return dump({"--database", ledger.file, "--app-dir", app_dir, "--open", "w_view_boss_echarts"});
    }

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

/// A pipe where the program reads or writes a file of its own keeps no start waiting; it stays, and the start says what
/// it did instead.
TEST_F(AppFolder, WaitsOnNoPipeInThePlaceOfItsOwnFiles) {
    const QString app = home.filePath("app/");
    const Outcome first = dump({"--today", "2025-06-30", "--app-dir", "app", "--open", "w_view_make_task"});
    ASSERT_EQ(first.status, 0);
    const QString stage = "chart/" + first.dump["lists"]["dw_1"][0]["num"].toString() + "1.jpg";
    const QString said = "erp-dashboards: ";
    const struct {
        QString pipe;
        const char* open;
        int status;
        QString line;                  ///< Among those of standard error, all of them where the status is 0.
        const char* changed = nullptr; ///< A file that the user changed beforehand.
    } cases[] = {
        {"settings.ini", "w_view_boss", 0,
         said + app + "settings.ini is not a regular file; the theme is the default one"},
        {"table-settings.ini", "w_view_sale", 0,
         said + app + "table-settings.ini is not a regular file; the lists have their default columns"},
        {"laid-out.sha256", "w_view_boss", 0,
         said + "kept your " + app + "laid-out.sha256; ours is beside it as laid-out.sha256.new"},
        {"view/sale.html.new", "w_view_boss", 0,
         said + "kept your " + app + "view/sale.html; ours could not be put beside it: Not a regular file",
         "view/sale.html"},
        {"view/boss.html.new", "w_view_boss", 0, ""},
        {"view/dashboard.js", "w_view_boss_echarts", 1, said + "view/dashboard.js 无法读取：不是普通文件"},
        {stage, "w_view_make_task", 1, said + "无法写入 " + app + stage + "：不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipe.toStdString());
        if (c.changed) put_file(app + c.changed, "<p>mine");
        QFile::remove(app + c.pipe);
        ASSERT_EQ(mkfifo(QFile::encodeName(app + c.pipe), 0600), 0);
        // One that waits on it fails the test, and is not waited for.
        const Outcome outcome =
            run({"--today", "2025-06-30", "--app-dir", "app", "--open", c.open, "--dump", "dump.json"},
                [](QProcess& start) {
                    if (!start.waitForFinished(60'000)) start.kill();
                });
        EXPECT_EQ(outcome.status, c.status);
        if (c.status == 0)
            EXPECT_EQ(outcome.errors, c.line.isEmpty() ? QStringList() : QStringList{c.line});
        else
            EXPECT_THAT(outcome.errors, Contains(c.line));
        struct stat status {};
        EXPECT_TRUE(lstat(QFile::encodeName(app + c.pipe), &status) == 0 && S_ISFIFO(status.st_mode)) << "gone";
        QFile::remove(app + c.pipe);
        if (c.changed) QFile::remove(app + c.changed);
        // As laid out again by the next start, with nothing of ours beside it.
        QFile::remove(app + c.pipe + ".new");
    }
}

/// As a folder shared read-only that an administrator laid out and then changed: the administrator's style serves, and
/// a page lost from it is missed by its sheet alone.
TEST_F(AppFolder, OpensTheSheetsOfAFolderThatItCannotWrite) {
    ASSERT_EQ(start().status, 0);
    const QString style = home.filePath("app/view/dashboard.css");
    put_file(style, "body { background: gray; }");
    ASSERT_TRUE(QFile::remove(home.filePath("app/view/sale.html")));
    const ReadOnlyMount mount(home.filePath("app"));

    const QString kept =
        "erp-dashboards: kept your " + style + "; ours could not be put beside it: " + system_reason(EROFS);
    const Outcome boss = start();
    EXPECT_EQ(boss.status, 0);
    EXPECT_THAT(boss.errors, ElementsAre(kept));
    EXPECT_TRUE(boss.dump["document"].isObject());
    const Outcome sale = dump({"--database", ledger.file, "--app-dir", "app", "--open", "w_view_sale_echarts"});
    EXPECT_EQ(sale.status, 1);
    EXPECT_THAT(sale.errors,
                ElementsAre(kept, "erp-dashboards: 页面显示失败！", "erp-dashboards: view/sale.html 不存在"));
    EXPECT_EQ(content_of(style), "body { background: gray; }");
}

TEST_F(AppFolder, SaysWhyTheWorkStagePanelCannotSaveItsRing) {
    const SmallDisk disk(2'000'000);
    const QString app = disk.filePath("app");
    const QStringList capture = {"--database", ledger.file,    "--app-dir",    app,
                                 "--open",     "uo_workstage", "--screenshot", "panel.png"};
    ASSERT_EQ(run(capture).status, 0);
    const QString ring = app + "/chart/bar1.jpg";
    ASSERT_TRUE(QFile::remove(ring));
    disk.fill();

    const Outcome full = run(capture);
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.errors, ElementsAre("erp-dashboards: 工序面板图片保存失败！",
                                         QString("erp-dashboards: 无法写入 %1：设备上没有空间").arg(ring)));
    EXPECT_TRUE(content_of(home.filePath("panel.png")).startsWith("\x89PNG"));
}

/// A file that cannot be read may be ours or the user's: ours is not put beside it, nor is it replaced.
TEST_F(AppFolder, SaysWhichOfItsFilesItCannotReadAndLeavesThemAsTheyAre) {
    ASSERT_TRUE(QFile::copy(ledger.file, home.filePath("company.db")));
    drop_privileges();
    const auto start = [this] {
        return dump({"--database", "company.db", "--app-dir", "app", "--open", "w_view_boss_echarts"});
    };
    const QString picture = home.filePath("app/pic/view/bg1.jpg"), record = home.filePath("app/laid-out.sha256");
    const struct {
        const char* story;
        QString unreadable;
    } cases[] = {
        {"a picture of ours", picture},
        // Without the record, the picture as it says would be taken for the user's.
        {"the record, by which an earlier picture is ours", record},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        ASSERT_EQ(start().status, 0);
        put_file(picture, "an earlier picture");
        put_file(record, sha256_of("an earlier picture") + "  pic/view/bg1.jpg\n");
        const QByteArray before = content_of(c.unreadable);
        ASSERT_TRUE(QFile::setPermissions(c.unreadable, {}));

        const Outcome outcome = start();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors,
                    ElementsAre("erp-dashboards: cannot read " + c.unreadable + ": " + system_reason(EACCES)));
        EXPECT_EQ(content_of(c.unreadable), before);
        EXPECT_EQ(content_of(picture), "an earlier picture");
        EXPECT_THAT(files(), Each(Not(Mentions(".new"))));
        ASSERT_TRUE(QFile::setPermissions(c.unreadable, QFile::ReadOwner | QFile::WriteOwner));
    }
}

/// Where the sample company's folder cannot be made, the reason is the folder's, not that of a file in it.
TEST_F(AppFolder, SaysWhyItCannotMakeTheFolderOfTheSampleCompany) {
    const QTemporaryDir other_folder;
    const QString data = home.filePath(".local/share/erp-dashboards"), elsewhere = other_folder.filePath("dump.json");
    {
        const ReadOnlyMount mount(home.path());
        const Outcome outcome = run({"--dump", elsewhere});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors,
                    ElementsAre("erp-dashboards: cannot make the folder " + data + ": " + system_reason(EROFS)));
    }
    drop_privileges();
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner));
    const Outcome outcome = run({"--dump", elsewhere});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.errors,
                ElementsAre("erp-dashboards: cannot make the folder " + data + ": " + system_reason(EACCES)));
    EXPECT_FALSE(QFile::exists(elsewhere));
}

TEST_F(AppFolder, SaysThatTheLinkThatItIsLeadsNowhere) {
    ASSERT_TRUE(QFile::link(home.filePath("moved"), home.filePath("app")));
    ASSERT_TRUE(QFile::link("loop", home.filePath("loop")));
    const QString missing = QString("is a link to %1, which is missing").arg(home.filePath("moved"));
    const struct {
        const char* app_dir;
        QString reason;
    } cases[] = {
        {"app", "it " + missing},
        {"app/sub", "app " + missing},
        {"loop", system_reason(ELOOP)},
        {"loop/sub", system_reason(ELOOP)},
    };
    for (const auto& c : cases) {
        const Outcome outcome = start_in(c.app_dir);
        EXPECT_EQ(outcome.status, 2) << c.app_dir;
        EXPECT_THAT(outcome.errors,
                    ElementsAre(QString("erp-dashboards: cannot use the folder %1: %2").arg(c.app_dir, c.reason)));
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath("moved")));
}

/// What writes of its files left when they were killed goes at the next start, even one that writes nothing.
TEST_F(AppFolder, RemovesWhatKilledWritesOfItsFilesLeftAndNothingElse) {
    const QDir data(home.filePath(".local/share/erp-dashboards"));
    const QStringList start = {"--today", "2025-06-30", "--open", "w_view_sale"};
    ASSERT_EQ(dump(start).status, 0);
    const struct {
        const char* name;
        bool stays;
    } files[] = {
        {"view/.dashboard.css.dashboard-k3x9q2.part", false},
        {"pic/view/.viewbg.jpg.dashboard-k3x9q2.part", false},
        {".laid-out.sha256.dashboard-k3x9q2.part", false},
        {"chart/.WO-0017.jpg.dashboard-k3x9q2.part", false},
        {".settings.ini.dashboard-k3x9q2.part", false},
        {".table-settings.ini.dashboard-k3x9q2.part", false},
        {".sample-company.db.dashboard-k3x9q2.part", false},
        {"view/.notes.txt.dashboard-k3x9q2.part", true},
        {"chart/.notes.txt.dashboard-k3x9q2.part", true},
        {".settings.ini.dashboard-k3x9q2", true},
        // The user's own, named like what an earlier version wrote.
        {"settings.ini.backup.part", true},
        {"view/sale.html.mydraf.part", true},
        {"table-settings.ini.before.part", true},
        {"settings.ini.k3x9q2.part", true},
    };
    for (const auto& file : files) put_file(data.filePath(file.name), "left");
    ASSERT_EQ(dump(start).status, 0);
    for (const auto& file : files) EXPECT_EQ(QFile::exists(data.filePath(file.name)), file.stays) << file.name;
}

} // namespace
} // namespace dashboard
