#include "app/artwork.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

TEST(Artwork, LaysOutPicturesThatLoad) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());

    QStringList names;
    for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QImage picture(files.next());
        EXPECT_FALSE(picture.isNull() || picture.allGray()) << files.fileName().toStdString();
        names << QDir(folder.path()).relativeFilePath(files.filePath());
    }
    EXPECT_THAT(names, testing::IsSupersetOf({"pic/view/bg1.jpg", "pic/view/yuqi.jpg", "ico/ok.ico", "chart/ok.jpg",
                                              "pic/glyphreport_affect_tvlineh.BMP"}));
}

TEST(Artwork, RestoresWhatIsMissingAndKeepsTheRest) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());
    QFile missing(folder.filePath("chart/ok.jpg")), users_own(folder.filePath("chart/line.jpg"));
    ASSERT_TRUE(missing.remove() && users_own.resize(3));

    lay_out_pictures(folder.path());
    EXPECT_TRUE(missing.exists());
    EXPECT_EQ(users_own.size(), 3);
}

TEST(Artwork, NamesTheFileThatItCannotWrite) {
    EXPECT_THAT([] { lay_out_pictures("/dev/null/"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("/dev/null/pic/view/viewbg.jpg")));
}

TEST(Artwork, HasAnIconForEachMenuItem) {
    for (const int number : {90, 128, 155, 172}) EXPECT_FALSE(menu_icon(number).isNull()) << number;
}

} // namespace
} // namespace dashboard
