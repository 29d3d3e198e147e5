#include "platform/files.h"

#include "tests/support/files.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

/// A disk that holds `bytes` more of a file, while it lives.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes) { limit_file_size(bytes); }
    ~FullDisk() { limit_file_size(std::nullopt); }
};

TEST(Files, AreWrittenWholeOrLeftAsTheyWere) {
    const struct {
        const char* story;
        std::optional<QByteArray> earlier;
        qsizetype size; ///< Of the new content, filled in at once or after the disk's buffers.
        qint64 room;
    } cases[] = {
        {"a small file over an earlier one", "earlier", 100, 10},
        {"a large file over an earlier one", "earlier", 100'000, 50'000},
        {"a new file", {}, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder;
        const QString path = folder.filePath("file");
        if (c.earlier) put_file(path, *c.earlier);
        const QByteArray content(c.size, 'x');

        std::optional<QString> failure;
        {
            const FullDisk disk(c.room);
            failure = write_file(path, content);
        }
        EXPECT_EQ(failure, qt_error_string(EFBIG));
        EXPECT_EQ(read_file(path), c.earlier);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), c.earlier ? QStringList{"file"} : QStringList());

        EXPECT_EQ(write_file(path, content), std::nullopt);
        EXPECT_EQ(read_file(path), content);
    }
}

TEST(Files, SaveSettingsWholeOrLeaveThemAsTheyWere) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    const auto set = [](int value) {
        return [value](QSettings& settings) {
            for (int key = 0; key < 100; ++key) settings.setValue(QString("list@user/column%1").arg(key), value);
        };
    };
    ASSERT_EQ(change_settings(path, set(1)), std::nullopt);
    const QByteArray earlier = content_of(path);

    // Where not even the earlier settings fit, and where only the changed ones do not.
    for (const qint64 room : {earlier.size() / 2, earlier.size() + 10}) {
        SCOPED_TRACE(room);
        std::optional<QString> failure;
        {
            const FullDisk disk(room);
            failure = change_settings(path, set(1000));
        }
        EXPECT_EQ(failure, qt_error_string(EFBIG));
        EXPECT_EQ(content_of(path), earlier);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"settings.ini"});
    }
    EXPECT_EQ(change_settings(path, set(1000)), std::nullopt);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("list@user/column99").toInt(), 1000);
}

} // namespace
} // namespace dashboard
