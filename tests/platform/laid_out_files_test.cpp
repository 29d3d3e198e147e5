/*
 * Checks how lay_out_files brings a program's files into a folder without overwriting what the
 * user changed there. The tests prepare a page, a copy beside it whose name ends in .new, and the
 * record laid-out.sha256, in which a line holds a SHA-256 sum, two spaces and a relative path.
 * They then compare the files, the record and the returned list of kept files with what is
 * expected. Several run the function again, since a repeated start must change and report nothing.
 * Faults such as a full disk or a read-only mount come from guard objects that last for one scope.
 */
#include "platform/laid_out_files.h"

#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/mounts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <future>

namespace dashboard {
namespace {

using namespace testing;

/// As if written an hour ago, so that a file written again shows, however fast.
void age(const QString& path) {
    // Many cases have no .new file, and such a path is passed over.
    if (!QFileInfo(path).isFile()) return;
    // On failure this leaves only age, not the test that called it.
    ASSERT_TRUE(set_written_time(path, QDateTime::currentDateTime().addSecs(-3600)));
}

/// "v1" stands for what a version without a record laid out, "v2" for what the record says was laid out last.
TEST(LaidOutFiles, ReplaceWhatTheProgramLaidOutAndKeepWhatTheUserChanged) {
    using Content = std::optional<QByteArray>;
    // The first three contents are the state before the run, the next three the state after it,
    // and an empty optional means no such file or record. A found file is replaced if its sum is
    // the recorded one or, where nothing is recorded, if the file's own check knows it. So "v1"
    // gives way to "v3" without a record, but stays once the record says "v2". A kept file is
    // reported only when the copy beside it has to be written: with "v3" already there, nothing is
    // said.
    const struct {
        const char* story;
        Content found, recorded, beside;
        QByteArray kept;
        Content written_beside, recorded_after;
        bool said; // that the file is kept
    } cases[] = {
        {"missing", {}, {}, {}, "v3", {}, "v3", false},
        {"as this version lays it out", "v3", {}, {}, "v3", {}, "v3", false},
        {"as a version without a record laid it out", "v1", {}, {}, "v3", {}, "v3", false},
        {"as the record says", "v2", "v2", {}, "v3", {}, "v3", false},
        {"changed by the user after the record", "mine", "v2", {}, "mine", "v3", "v2", true},
        {"changed by the user before there was a record", "mine", {}, {}, "mine", "v3", {}, true},
        {"changed by the user, with the current version beside it", "mine", "v2", "v3", "mine", "v3", "v2", false},
        {"changed by the user, with an earlier version beside it", "mine", "v2", "v2", "mine", "v3", "v2", true},
        {"as laid out, with an earlier version beside it", "v2", "v2", "v1", "v3", {}, "v3", false},
        {"as a version without a record laid it out, since the record", "v1", "v2", {}, "v1", "v3", "v2", true},
        {"removed by the user, with ours beside it", {}, "v2", "v3", "v3", {}, "v3", false},
        {"made ours by the user", "v3", "v2", "v3", "v3", {}, "v3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder;
        const QString path = folder.filePath("view/page.html");
        if (c.found) put_file(path, *c.found);
        if (c.beside) put_file(path + ".new", *c.beside);
        // The record holds only the sum, so an earlier content is recognized without being stored
        // anywhere.
        if (c.recorded) put_file(folder.filePath("laid-out.sha256"), sha256_of(*c.recorded) + "  view/page.html\n");

        const std::vector<LaidOutFile> files = {
            {"view/page.html", "v3", [](const QByteArray& found) { return found == "v1"; }}};
        EXPECT_EQ(lay_out_files(folder.path(), files), c.said ? QStringList{path} : QStringList());
        EXPECT_EQ(read_file(path), c.kept);
        EXPECT_EQ(read_file(path + ".new"), c.written_beside);

        // The record follows what it laid out, and a second start finds nothing to do.
        const Content record = read_file(folder.filePath("laid-out.sha256"));
        // For a kept file the record stays at "v2" although "v3" was written beside it. It tells
        // what was laid out in the file's own place, and the user's file must go on differing from
        // it.
        EXPECT_EQ(record, c.recorded_after ? sha256_of(*c.recorded_after) + "  view/page.html\n" : Content());
        for (const QString& file : {path, path + ".new"}) age(file);
        // A missing file has an invalid time, and two invalid times are equal, so this also shows
        // a .new file that the second run creates.
        const QDateTime written = QFileInfo(path).lastModified(), beside = QFileInfo(path + ".new").lastModified();
        EXPECT_THAT(lay_out_files(folder.path(), files), IsEmpty());
        EXPECT_EQ(QFileInfo(path).lastModified(), written);
        EXPECT_EQ(QFileInfo(path + ".new").lastModified(), beside);
        EXPECT_EQ(read_file(folder.filePath("laid-out.sha256")), record);
    }
}

/// Whatever a link leads to, and what is no file, is the user's.
TEST(LaidOutFiles, KeepLinksAndWhatCannotBeReadAndWriteNothingThroughThem) {
    // An empty target makes a link that leads nowhere; any other is the content of the file that
    // the link leads to. "v2" matches the record and would be replaced in a plain file, but behind
    // a link it stays and ours goes beside it. "v3" is already current, so nothing is written.
    const struct {
        const char* story;
        const char* name;
        std::optional<QByteArray> target; // of the link; none for a folder in the file's place
        bool written_beside;
    } cases[] = {
        {"a folder", "view/page.html", {}, true},
        {"a link to what the record says was laid out", "view/page.html", "v2", true},
        {"a link to ours", "view/page.html", "v3", false},
        {"a link that leads nowhere", "view/page.html", "", true},
        {"the record a link", "laid-out.sha256", sha256_of("v2") + "  view/page.html\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder, elsewhere;
        const QString path = folder.filePath(c.name), target = elsewhere.filePath("target");
        // In the last case the record is itself the link under test, made below with this same
        // content as its target.
        if (c.name != QString("laid-out.sha256"))
            put_file(folder.filePath("laid-out.sha256"), sha256_of("v2") + "  view/page.html\n");
        // QFile::link creates no folders, so the parent has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        if (!c.target)
            ASSERT_TRUE(QDir().mkpath(path));
        else if (c.target->isEmpty())
            ASSERT_TRUE(QFile::link(elsewhere.filePath("missing"), path));
        else {
            put_file(target, *c.target);
            ASSERT_TRUE(QFile::link(target, path));
        }

        const std::vector<LaidOutFile> files = {
            {"view/page.html", "v3", [](const QByteArray& found) { return found == "v1"; }}};
        // In the last case the page is laid out as new, and it is the changed record that goes
        // beside its link and is reported.
        EXPECT_EQ(lay_out_files(folder.path(), files), c.written_beside ? QStringList{path} : QStringList());
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.target.has_value());
        EXPECT_EQ(read_file(target), c.target && !c.target->isEmpty() ? c.target : std::nullopt);
        // Opening the dangling link for writing would have created this file.
        EXPECT_FALSE(QFile::exists(elsewhere.filePath("missing")));
        EXPECT_EQ(QFile::exists(path + ".new"), c.written_beside);
        // The current version now lies beside the link wherever it was needed, so the second start
        // is silent.
        EXPECT_THAT(lay_out_files(folder.path(), files), IsEmpty());
    }
}

/// A folder that is a link is the user's move of it; a file that is a link, even ours beside one, is never written to.
TEST(LaidOutFiles, FollowAFolderThatIsALinkAndWriteNothingThroughAFileThatIsOne) {
    const QTemporaryDir folder, elsewhere;
    put_file(elsewhere.filePath("moved/page.html"), "mine");
    put_file(elsewhere.filePath("target"), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("moved"), folder.filePath("view")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target"), folder.filePath("view/page.html.new")));

    // The changed page is not reported as kept, because the link at its .new name prevents ours
    // from being put there. The other page is new and lands in the folder that the link leads to.
    EXPECT_THAT(lay_out_files(folder.path(), {{"view/page.html", "v3"}, {"view/other.html", "o"}}), IsEmpty());
    EXPECT_EQ(read_file(elsewhere.filePath("moved/other.html")), "o");
    EXPECT_EQ(read_file(elsewhere.filePath("moved/page.html")), "mine");
    EXPECT_EQ(read_file(elsewhere.filePath("target")), "theirs");
    EXPECT_TRUE(QFileInfo(folder.filePath("view")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath("view/page.html.new")).isSymLink());
}

/// Written whole, or the earlier one stays; what could not be written is laid out by the next start, without a word.
TEST(LaidOutFiles, LeaveTheEarlierFilesAndTheirRecordWhereTheDiskIsFull) {
    const QTemporaryDir folder;
    const QString record = folder.filePath("laid-out.sha256");
    put_file(folder.filePath("view/a.html"), "a2");
    put_file(record, sha256_of("a2") + "  view/a.html\n");
    // With room for 50,000 bytes "a3" fits and the second file does not; with no room neither
    // does.
    const std::vector<LaidOutFile> files = {{"view/a.html", "a3"}, {"view/b.html", QByteArray(100'000, 'b')}};

    for (const qint64 room : {0, 50'000}) {
        SCOPED_TRACE(room);
        {
            const FullDisk disk(room);
            EXPECT_THAT([&] { lay_out_files(folder.path(), files); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("File too large")));
        }
        // The record still says "a2" even if "a3" was already written.
        EXPECT_EQ(read_file(record), sha256_of("a2") + "  view/a.html\n");
        EXPECT_EQ(QDir(folder.filePath("view")).entryList(QDir::Files), QStringList{"a.html"});
        EXPECT_THAT(read_file(folder.filePath("view/a.html")), AnyOf(Eq("a2"), Eq("a3")));
    }
    // The disk has room again. If the page is "a3" by now, it no longer matches the record, but it
    // equals the current content and so still counts as ours, not as changed by the user.
    EXPECT_THAT(lay_out_files(folder.path(), files), IsEmpty());
    EXPECT_EQ(read_file(folder.filePath("view/b.html")), files[1].content);
}

/// As in a folder shared read-only, which an administrator laid out and then changed.
TEST(LaidOutFiles, OpenAFolderThatCannotBeWrittenWithWhatItHolds) {
    const QString read_only = system_reason(EROFS);
    // The call throws where a page of ours is outdated or was never laid out, since the program
    // would open without its current version. A page that the record lists but that is gone counts
    // as removed on purpose and does not stop the start.
    const struct {
        const char* story;
        std::optional<QByteArray> found, recorded;
        bool thrown;
        bool said; // that ours could not be put beside it
    } cases[] = {
        {"changed by the user", "mine", "v2", false, true},
        {"removed, though the record lists it", {}, "v3", false, false},
        {"as laid out, with an earlier version beside it", "v3", "v3", false, false},
        {"as the record says, which was laid out before this version", "v2", "v2", true, false},
        {"never laid out there", {}, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const QTemporaryDir folder;
        const QString path = folder.filePath("view/page.html"), record = folder.filePath("laid-out.sha256");
        // Made in every case, so that where no page is put only the page is missing, not its
        // folder.
        QDir(folder.path()).mkdir("view");
        if (c.found) put_file(path, *c.found);
        if (c.found == "v3") put_file(path + ".new", "v2");
        if (c.recorded) put_file(record, sha256_of(*c.recorded) + "  view/page.html\n");
        // Everything has to be in place before this line. Declared after the folder, the mount is
        // destroyed first, before the temporary folder removes its content.
        const ReadOnlyMount mount(folder.path());

        QStringList said;
        std::string thrown;
        try {
            // Even the changed page is absent from the returned list, because no copy was put
            // beside it; the callback gets its path and the reason instead.
            EXPECT_THAT(
                lay_out_files(folder.path(), {{"view/page.html", "v3"}},
                              [&](const QString& kept, const QString& reason) { said << kept + ": " + reason; }),
                IsEmpty());
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        // An empty string stands for no exception, so one comparison covers both outcomes.
        EXPECT_EQ(thrown, c.thrown ? QString("cannot write %1: %2").arg(path, read_only).toStdString() : "");
        EXPECT_EQ(said, c.said ? QStringList{path + ": " + read_only} : QStringList());
        EXPECT_EQ(read_file(path), c.found);
        EXPECT_EQ(read_file(record),
                  c.recorded ? std::optional(sha256_of(*c.recorded) + "  view/page.html\n") : std::nullopt);
    }
}

/// As where no more files may be open: without the record, a file as it says would be taken for the user's.
TEST(LaidOutFiles, SayThatTheyCannotReadTheirRecordAndLeaveEveryFileAsItIs) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("view/page.html"), record = folder.filePath("laid-out.sha256");
    put_file(path, "v2");
    put_file(record, sha256_of("v2") + "  view/page.html\n");
    QStringList said, kept;
    {
        // The sanitizers too need a descriptor to look at an object, so nothing is looked at meanwhile.
        const NoFileLeftToOpen none;
        kept = lay_out_files(folder.path(), {{"view/page.html", "v3"}}, {},
                             [&](const QString& file, const QString& reason) { said << file + ": " + reason; });
    }
    EXPECT_THAT(kept, IsEmpty());
    EXPECT_EQ(said, QStringList{record + ": " + system_reason(EMFILE)});
    // With the record read, "v2" would have become "v3"; with the record taken for empty, a .new
    // file would have appeared. Neither may happen.
    EXPECT_EQ(read_file(path), "v2");
    EXPECT_FALSE(QFile::exists(path + ".new"));
    EXPECT_EQ(read_file(record), sha256_of("v2") + "  view/page.html\n");
}

/// Two programs that start at the same moment in a new folder lay out the same files.
TEST(LaidOutFiles, TakeForOursWhatAnotherStartLaysOutMeanwhile) {
    std::vector<LaidOutFile> files;
    // These files have no check for earlier versions, so one that the other start has just written
    // is known as ours only by its equal content.
    for (int number = 0; number < 200; ++number) files.push_back({QString("view/%1.html").arg(number), "ours"});
    for (int start = 0; start < 20; ++start) {
        const QTemporaryDir folder;
        // The future is declared after the folder, and its destructor waits for the thread, so the
        // folder outlasts both runs.
        auto other = std::async(std::launch::async, [&] { return lay_out_files(folder.path(), files); });
        EXPECT_THAT(lay_out_files(folder.path(), files), IsEmpty());
        EXPECT_THAT(other.get(), IsEmpty());
    }
}

/// What killed writes of the files that they lay out left goes, in each folder that they lay out, even where they find
/// nothing to write; any other file stays.
TEST(LaidOutFiles, RemoveWhatKilledWritesOfTheirFilesLeft) {
    const QTemporaryDir folder;
    // A part to remove is named with a dot, the file's name, ".dashboard-", six characters and
    // ".part", in the folder of that file. The part of b.jpg therefore goes from pic but stays in
    // view, where no such file is laid out.
    const struct {
        const char* name;
        bool stays;
    } files[] = {
        {"view/.page.html.dashboard-k3x9q2.part", false},
        {"view/.page.html.new.dashboard-k3x9q2.part", false},
        {"pic/.b.jpg.dashboard-k3x9q2.part", false},
        {".laid-out.sha256.dashboard-k3x9q2.part", false},
        {"view/.mine.html.dashboard-k3x9q2.part", true},
        {"view/.b.jpg.dashboard-k3x9q2.part", true},
        {"view/.page.html.dashboard-k3x9q2", true},
        {"view/.page.html.dashboard-k3x9q2.part.new", true},
        {"view/page.html.k3x9q2.part", true},
    };
    const std::vector<LaidOutFile> laid_out = {{"view/page.html", "v3"}, {"pic/b.jpg", "b"}};
    // This first run leaves the second with nothing to write, so the parts put down between them
    // cannot go merely as a side effect of writing their files.
    lay_out_files(folder.path(), laid_out);
    for (const auto& file : files) put_file(folder.filePath(file.name), "left");
    EXPECT_THAT(lay_out_files(folder.path(), laid_out), IsEmpty());
    for (const auto& file : files) EXPECT_EQ(QFile::exists(folder.filePath(file.name)), file.stays) << file.name;
}

TEST(LaidOutFiles, KeepTheRecordOfOtherFiles) {
    const QTemporaryDir folder;
    lay_out_files(folder.path(), {{"view/a.html", "a"}});
    lay_out_files(folder.path(), {{"pic/b.jpg", "b"}});
    // The second call was not given a.html, yet its line stays. The lines are sorted by path, so
    // pic comes before view although it was added later.
    EXPECT_EQ(read_file(folder.filePath("laid-out.sha256")),
              sha256_of("b") + "  pic/b.jpg\n" + sha256_of("a") + "  view/a.html\n");
    // "a" is replaced without a question only because its sum outlasted the call for the other
    // file.
    lay_out_files(folder.path(), {{"view/a.html", "a2"}});
    EXPECT_EQ(read_file(folder.filePath("view/a.html")), "a2");
}

TEST(LaidOutFiles, NameTheFileThatTheyCannotWrite) {
    EXPECT_THAT(
        [] {
            // /dev/null is a device, so no folder can be made below it, not even by root. The
            // message must give the whole path, with a single slash where the folder ends.
            lay_out_files("/dev/null/", {{"view/a.html", "a"}});
        },
        ThrowsMessage<std::runtime_error>(HasSubstr("cannot write /dev/null/view/a.html")));
}

} // namespace
} // namespace dashboard
