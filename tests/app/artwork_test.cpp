/*
 * Tests how lay_out_pictures() fills a folder and what it does to one already filled. The tests
 * work in temporary folders: they lay the pictures out, remove or change files, lay them out again
 * and compare bytes. A file the user changed stays, with the program's own picture put beside it
 * under the ending .new. The file laid-out.sha256 is the record that decides how a changed picture
 * is judged.
 */
#include "app/artwork.h"

#include "tests/support/files.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

TEST(Artwork, LaysOutPicturesThatLoad) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());

    QStringList names;
    // Name filters ignore case here, and they pass over the record, which is no picture.
    for (QDirIterator files(folder.path(), {"*.jpg", "*.ico", "*.BMP"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QImage picture(files.next());
        EXPECT_FALSE(picture.isNull() || picture.allGray()) << files.fileName().toStdString();
        names << QDir(folder.path()).relativeFilePath(files.filePath());
    }
    // Without this check an empty folder would pass, since the loop above would have nothing to
    // test.
    EXPECT_THAT(names, testing::IsSupersetOf({"pic/view/bg1.jpg", "pic/view/yuqi.jpg", "ico/ok.ico", "chart/ok.jpg",
                                              "pic/glyphreport_affect_tvlineh.BMP"}));
}

// A failed ASSERT leaves this function only; the caller goes on. The null format lets the file's
// ending choose the encoder.
void save(const QImage& picture, const QString& path, int quality) {
    ASSERT_TRUE(picture.save(path, nullptr, quality)) << path.toStdString();
}

TEST(Artwork, RestoresWhatIsMissingAndKeepsTheRest) {
    const QTemporaryDir folder;
    lay_out_pictures(folder.path());
    QFile missing(folder.filePath("chart/ok.jpg")), users_own(folder.filePath("chart/line.jpg"));
    // Cut to three bytes, line.jpg is no picture any more, yet it counts as the user's own file.
    ASSERT_TRUE(missing.remove() && users_own.resize(3));

    lay_out_pictures(folder.path());
    EXPECT_TRUE(missing.exists());
    EXPECT_EQ(users_own.size(), 3);
    // The ending .new tells no format, so it is given.
    EXPECT_FALSE(QImage(users_own.fileName() + ".new", "JPG").isNull());
}

/// Earlier versions drew the same pictures, but kept no record of them; another image library may encode them with
/// other bytes. Since the record, any change is the user's.
TEST(Artwork, ReplacesPicturesOfAnEarlierVersionAndKeepsThoseThatTheUserChanged) {
    const auto as_it_was = [](QImage&) {};
    const auto marked = [](QImage& picture) {
        for (int y = 20; y < 24; ++y)
            for (int x = 20; x < 24; ++x) picture.setPixel(x, y, qRgb(255, 255, 0));
    };
    const auto recoloured = [](QImage& picture) { picture.invertPixels(QImage::InvertRgb); };
    // A blue of 200 becomes 192, and one of 5 stops at 0 instead of wrapping round.
    const auto less_blue = [](QImage& picture) { // by 3 % of the scale
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                picture.setPixel(x, y, qRgb(qRed(pixel), qGreen(pixel), std::max(qBlue(pixel) - 8, 0)));
            }
    };
    const struct {
        const char* name;
        std::function<void(QImage&)> change;
        int quality;
        bool recorded, replaced;
    } cases[] = {
        {"chart/ok.jpg", as_it_was, 100, false, true},     {"pic/view/bg1.jpg", as_it_was, 95, false, true},
        {"pic/view/kcyj.jpg", marked, 98, false, false},   {"ico/ok.ico", recoloured, -1, false, false},
        {"pic/view/pay.jpg", less_blue, 98, false, false}, {"pic/view/pay.jpg", less_blue, 98, true, false},
        {"pic/view/bg1.jpg", as_it_was, 95, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 at quality %2, %3 the record")
                         .arg(c.name)
                         .arg(c.quality)
                         .arg(c.recorded ? "with" : "without")
                         .toStdString());
        const QTemporaryDir folder;
        lay_out_pictures(folder.path());
        const QString path = folder.filePath(c.name);
        const QByteArray ours = content_of(path);
        // Removing the record makes the folder look as if the pictures had been laid out without
        // one.
        ASSERT_TRUE(c.recorded || QFile::remove(folder.filePath("laid-out.sha256")));
        QImage picture(path);
        c.change(picture);
        save(picture, path, c.quality);
        // If saving gave the same bytes again, the case would prove nothing.
        ASSERT_NE(content_of(path), ours);

        lay_out_pictures(folder.path());
        EXPECT_EQ(content_of(path) == ours, c.replaced);
        EXPECT_EQ(content_of(path + ".new"), c.replaced ? QByteArray() : ours);
    }
}

TEST(Artwork, NamesTheFileThatItCannotWrite) {
    // /dev/null is a device, so no folder can be made beneath it, whoever runs the test.
    EXPECT_THAT([] { lay_out_pictures("/dev/null/"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("/dev/null/pic/view/viewbg.jpg")));
}

TEST(Artwork, HasAnIconForEachMenuItem) {
    for (const int number : {90, 128, 155, 172}) EXPECT_FALSE(menu_icon(number).isNull()) << number;
}

} // namespace
} // namespace dashboard
