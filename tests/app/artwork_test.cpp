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
    for (QDirIterator files(folder.path(), {"*.jpg", "*.ico", "*.BMP"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QImage picture(files.next());
        EXPECT_FALSE(picture.isNull() || picture.allGray()) << files.fileName().toStdString();
        names << QDir(folder.path()).relativeFilePath(files.filePath());
    }
    EXPECT_THAT(names, testing::IsSupersetOf({"pic/view/bg1.jpg", "pic/view/yuqi.jpg", "ico/ok.ico", "chart/ok.jpg",
                                              "pic/glyphreport_affect_tvlineh.BMP"}));
}

QByteArray content_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void save(const QImage& picture, const QString& path, int quality) {
    ASSERT_TRUE(picture.save(path, nullptr, quality)) << path.toStdString();
}

TEST(Artwork, RestoresWhatIsMissingAndKeepsTheRest) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());
    QFile missing(folder.filePath("chart/ok.jpg")), users_own(folder.filePath("chart/line.jpg"));
    ASSERT_TRUE(missing.remove() && users_own.resize(3));

    lay_out_pictures(folder.path());
    EXPECT_TRUE(missing.exists());
    EXPECT_EQ(users_own.size(), 3);
    EXPECT_FALSE(QImage(users_own.fileName() + ".new", "JPG").isNull());
}

/// Earlier versions drew the same pictures, but kept no record of them; another image library may encode them with
/// other bytes.
TEST(Artwork, ReplacesPicturesOfAnEarlierVersionAndKeepsThoseThatTheUserChanged) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());
    const QStringList names = {"chart/ok.jpg", "pic/view/bg1.jpg", "pic/view/kcyj.jpg", "ico/ok.ico"};
    QMap<QString, QByteArray> ours;
    for (const QString& name : names) ours[name] = content_of(folder.filePath(name));
    ASSERT_TRUE(QFile::remove(folder.filePath("laid-out.sha256")));

    QImage marked(folder.filePath("pic/view/kcyj.jpg"));
    for (int y = 20; y < 24; ++y)
        for (int x = 20; x < 24; ++x) marked.setPixel(x, y, qRgb(255, 255, 0));
    save(marked, folder.filePath("pic/view/kcyj.jpg"), 98);
    QImage recoloured(folder.filePath("ico/ok.ico"));
    recoloured.invertPixels(QImage::InvertRgb);
    save(recoloured, folder.filePath("ico/ok.ico"), -1);
    save(QImage(folder.filePath("chart/ok.jpg")), folder.filePath("chart/ok.jpg"), 100);
    save(QImage(folder.filePath("pic/view/bg1.jpg")), folder.filePath("pic/view/bg1.jpg"), 95);
    for (const QString& name : names) ASSERT_NE(content_of(folder.filePath(name)), ours[name]) << name.toStdString();

    lay_out_pictures(folder.path());
    for (const QString name : {"chart/ok.jpg", "pic/view/bg1.jpg"}) {
        EXPECT_EQ(content_of(folder.filePath(name)), ours[name]) << name.toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath(name + ".new"))) << name.toStdString();
    }
    for (const QString name : {"pic/view/kcyj.jpg", "ico/ok.ico"}) {
        EXPECT_NE(content_of(folder.filePath(name)), ours[name]) << name.toStdString();
        EXPECT_EQ(content_of(folder.filePath(name + ".new")), ours[name]) << name.toStdString();
    }
}

TEST(Artwork, RemovesStagePicturesThatNoBoardWroteFor30Days) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());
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
    for (const auto& file : files) {
        QFile picture(folder.filePath(file.name));
        ASSERT_TRUE(picture.open(QIODevice::Append) &&
                    picture.setFileTime(now.addDays(-file.days_ago), QFileDevice::FileModificationTime));
    }
    remove_old_stage_pictures(folder.path() + '/');
    for (const auto& file : files) EXPECT_EQ(QFile::exists(folder.filePath(file.name)), file.stays) << file.name;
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
