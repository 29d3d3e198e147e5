#include "host/stage_pictures.h"

#include "tests/support/files.h"
#include "tests/support/test_host.h"

#include <QDir>

#include <gtest/gtest.h>

namespace dashboard {
namespace {

TEST(StagePictures, RemovesThoseThatNoBoardWroteFor30Days) {
    const TestHost host;
    const QDir folder(host.gs_path);
    for (const char* subfolder : {"chart", "pic/view"}) ASSERT_TRUE(folder.mkpath(subfolder));
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* name;
        int days_ago;
        bool stays;
    } files[] = {
        {"chart/WO-0017.jpg", 31, false}, {"chart/WO-00110.jpg", 400, false}, {"chart/WO-0012.jpg", 29, true},
        {"chart/bar1.jpg", 90, true},     {"chart/ok.jpg", 90, true},         {"chart/line.jpg", 90, true},
        {"chart/ok.jpg.new", 90, true},   {"pic/view/bg1.jpg", 90, true},     {"pic/view/WO-0011.jpg", 90, true},
    };
    for (const auto& file : files)
        ASSERT_TRUE(set_written_time(folder.filePath(file.name), now.addDays(-file.days_ago)));
    remove_old_stage_pictures(host);
    for (const auto& file : files) EXPECT_EQ(QFile::exists(folder.filePath(file.name)), file.stays) << file.name;
}

} // namespace
} // namespace dashboard
