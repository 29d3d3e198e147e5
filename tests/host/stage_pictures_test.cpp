#include "host/stage_pictures.h"

#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/mounts.h"
#include "tests/support/test_host.h"

#include <QDir>

#include <gtest/gtest.h>

namespace dashboard {
namespace {

/// A picture is the boards' only where f_getpic_maketask() makes its name for a stage that the database holds.
TEST(StagePictures, RemovesThoseThatNoBoardWroteFor30Days) {
    TestHost host;
    for (const auto& [number, stages] : {std::pair{"WO-001", 10}, {"WO/5", 1}, {"WO:5", 1}, {"bar", 1}})
        for (int sort = 1; sort <= stages; ++sort)
            host.sqlca.execute({"insert into make_task_workstage (num, sort) values (?, ?)", number, sort});
    const QDir folder(host.gs_path);
    for (const char* subfolder : {"chart", "pic/view"}) ASSERT_TRUE(folder.mkpath(subfolder));
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* name;
        int days_ago;
        bool stays;
    } files[] = {
        {"chart/WO-0017.jpg", 31, false},
        {"chart/WO-00110.jpg", 400, false},
        {"chart/WO-0012.jpg", 29, true},
        {"chart/WO%2F51.jpg", 90, false},
        {"chart/WO%3A51.jpg", 90, false},
        {"chart/bar1.jpg", 90, true}, // the work-stage panel's ring
        {"chart/ok.jpg", 90, true},
        {"chart/line.jpg", 90, true},
        {"chart/ok.jpg.new", 90, true},
        {"pic/view/bg1.jpg", 90, true},
        {"pic/view/WO-0011.jpg", 90, true},
        // The user's own: no such order, no such stage, or a name that the boards do not make.
        {"chart/mine7.jpg", 90, true},
        {"chart/WO-00111.jpg", 90, true},
        {"chart/WO%2F52.jpg", 90, true},
        {"chart/WO%2f51.jpg", 90, true},
        {"chart/WO%2D0017.jpg", 90, true},
        {"chart/WO:51.jpg", 90, true},
        {"chart/WO%2F51.jpeg", 90, true},
        {"chart/WO-0017.JPG", 90, true},
        // What killed writes of stage pictures left, and of another file.
        {"chart/.WO-0013.jpg.dashboard-k3x9q2.part", 0, false},
        {"chart/.bar1.jpg.dashboard-k3x9q2.part", 0, false},
        {"chart/.notes.txt.dashboard-k3x9q2.part", 0, true},
        {"chart/WO-0013.jpg.k3x9q2.part", 90, true},
    };
    for (const auto& file : files)
        ASSERT_TRUE(set_written_time(folder.filePath(file.name), now.addDays(-file.days_ago)));
    remove_old_stage_pictures(host);
    for (const auto& file : files) EXPECT_EQ(QFile::exists(folder.filePath(file.name)), file.stays) << file.name;
}

TEST(StagePictures, WriteOnlyWhatWasDrawnAndOnlyWhereItChanged) {
    const TestHost host;
    ASSERT_TRUE(QDir(host.gs_path).mkdir("chart"));
    const QString picture = f_getpic_maketask(host, "A71");
    EXPECT_EQ(write_stage_picture(picture, {}), "no picture was drawn");
    EXPECT_FALSE(QFile::exists(picture));

    ASSERT_EQ(write_stage_picture(picture, "ring"), std::nullopt);
    EXPECT_EQ(content_of(picture), "ring");
    // A folder that cannot be written still shows what it holds, and one that can marks it as written now.
    const QDateTime month_ago = QDateTime::currentDateTime().addDays(-30);
    ASSERT_TRUE(set_written_time(picture, month_ago));
    {
        const ReadOnlyMount mount(host.gs_path);
        EXPECT_EQ(write_stage_picture(picture, "ring"), std::nullopt);
        EXPECT_EQ(write_stage_picture(picture, "tick"), system_reason(EROFS));
    }
    EXPECT_EQ(write_stage_picture(picture, "ring"), std::nullopt);
    EXPECT_GT(QFileInfo(picture).lastModified(), month_ago.addDays(29));
    EXPECT_EQ(content_of(picture), "ring");
}

} // namespace
} // namespace dashboard
