#include "platform/laid_out_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

std::optional<QByteArray> content_of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

/// "v1" stands for what a version without a record laid out, "v2" for what the record says was laid out last.
TEST(LaidOutFiles, ReplaceWhatTheProgramLaidOutAndKeepWhatTheUserChanged) {
    using Content = std::optional<QByteArray>;
    const struct {
        const char* story;
        Content found, recorded, beside;
        QByteArray kept;
        Content written_beside, recorded_after;
    } cases[] = {
        {"missing", {}, {}, {}, "v3", {}, "v3"},
        {"as this version lays it out", "v3", {}, {}, "v3", {}, "v3"},
        {"as a version without a record laid it out", "v1", {}, {}, "v3", {}, "v3"},
        {"as the record says", "v2", "v2", {}, "v3", {}, "v3"},
        {"changed by the user after the record", "mine", "v2", {}, "mine", "v3", "v2"},
        {"changed by the user before there was a record", "mine", {}, {}, "mine", "v3", {}},
        {"changed by the user, with the current version beside it", "mine", "v2", "v3", "mine", "v3", "v2"},
        {"changed by the user, with an earlier version beside it", "mine", "v2", "v2", "mine", "v3", "v2"},
        {"as laid out, with an earlier version beside it", "v2", "v2", "v1", "v3", "v3", "v3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder;
        const QString path = folder.filePath("view/page.html");
        if (c.found) write(path, *c.found);
        if (c.beside) write(path + ".new", *c.beside);
        if (c.recorded) write(folder.filePath("laid-out.sha256"), sha256_of(*c.recorded) + "  view/page.html\n");

        const std::vector<LaidOutFile> files = {
            {"view/page.html", "v3", [](const QByteArray& found) { return found == "v1"; }}};
        lay_out_files(folder.path(), files);
        EXPECT_EQ(content_of(path), c.kept);
        EXPECT_EQ(content_of(path + ".new"), c.written_beside);

        // The record follows what it laid out, and a second start finds nothing to do.
        const Content record = content_of(folder.filePath("laid-out.sha256"));
        EXPECT_EQ(record, c.recorded_after ? sha256_of(*c.recorded_after) + "  view/page.html\n" : Content());
        const QDateTime written = QFileInfo(path).lastModified();
        lay_out_files(folder.path(), files);
        EXPECT_EQ(QFileInfo(path).lastModified(), written);
        EXPECT_EQ(content_of(folder.filePath("laid-out.sha256")), record);
    }
}

TEST(LaidOutFiles, KeepTheRecordOfOtherFiles) {
    const QTemporaryDir folder;
    lay_out_files(folder.path(), {{"view/a.html", "a"}});
    lay_out_files(folder.path(), {{"pic/b.jpg", "b"}});
    EXPECT_EQ(content_of(folder.filePath("laid-out.sha256")),
              sha256_of("b") + "  pic/b.jpg\n" + sha256_of("a") + "  view/a.html\n");
    lay_out_files(folder.path(), {{"view/a.html", "a2"}});
    EXPECT_EQ(content_of(folder.filePath("view/a.html")), "a2");
}

TEST(LaidOutFiles, NameTheFileThatTheyCannotWrite) {
    EXPECT_THAT(
        [] {
            lay_out_files("/dev/null/", {{"view/a.html", "a"}});
        },
        ThrowsMessage<std::runtime_error>(HasSubstr("cannot write /dev/null/view/a.html")));
}

} // namespace
} // namespace dashboard
