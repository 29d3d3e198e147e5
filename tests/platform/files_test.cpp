#include "platform/files.h"

#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <thread>

namespace dashboard {
namespace {

using namespace testing;
using namespace std::chrono_literals;

QStringList entries(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

mode_t mode_of(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path), &status) == 0 ? status.st_mode & 07777 : 0;
}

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
        EXPECT_EQ(failure, "File too large");
        EXPECT_EQ(read_file(path), c.earlier);
        EXPECT_EQ(entries(folder), c.earlier ? QStringList{"file"} : QStringList());

        EXPECT_EQ(write_file(path, content), std::nullopt);
        EXPECT_EQ(read_file(path), content);
    }

    // A folder in the file's place is refused when ours is to take its place, and nothing stays beside it.
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    EXPECT_EQ(write_file(folder.filePath("taken"), "x"), "Is a directory");
    EXPECT_THAT(entries(folder), IsEmpty());
    EXPECT_EQ(write_file(folder.filePath("missing/file"), "x"), "No such file or directory");
}

/// A killed program leaves its part beside the file: it never keeps the next write from succeeding, also where every
/// run has the same process number, as in a container, and the next write removes it unless its writer lives. A file
/// that the user named like a part stays, however old.
TEST(Files, LeaveNoPartThatBlocksOrStays) {
    const QTemporaryDir folder;
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const QString ancestor = QString::number(getppid()), own = QString::number(getpid());
    const QStringList left = {"file." + QString::number(ended) + "-1.part", "file." + own + "-1.part",
                              "file." + ancestor + "-2.part", // an earlier version's, not written for two hours
                              ".file.dashboard-a1b2c3.part"};
    const QStringList kept = {"file." + ancestor + "-1.part", // an earlier version's, still running
                              ".file.dashboard-zz99zz.part",  // one that a living program is writing
                              ".other.dashboard-a1b2c3.part",
                              "file.part",
                              "file.mine.part",
                              "file.x.y.part",
                              "file.a1b2c3.part",
                              "file.backup.part",
                              "file.dashboard-a1b2c3.part",
                              ".file.a1b2c3.part",
                              ".file.dashboard-a1b2c.part",
                              ".file.dashboard-a1b2c3d.part",
                              ".file.dashboard-A1B2C3.part"};
    const QDateTime two_hours_ago = QDateTime::currentDateTime().addSecs(-7200);
    for (const QString& name : left + kept) {
        put_file(folder.filePath(name), "left");
        ASSERT_TRUE(set_written_time(folder.filePath(name), two_hours_ago)) << name.toStdString();
    }
    ASSERT_TRUE(set_written_time(folder.filePath("file." + ancestor + "-1.part"), QDateTime::currentDateTime()));
    const int writing = open(QFile::encodeName(folder.filePath(".file.dashboard-zz99zz.part")), O_RDONLY);
    ASSERT_EQ(flock(writing, LOCK_EX), 0);

    ASSERT_EQ(write_file(folder.filePath("file"), "new"), std::nullopt);
    EXPECT_EQ(read_file(folder.filePath("file")), "new");
    QStringList expected = kept + QStringList{"file"};
    expected.sort();
    EXPECT_EQ(entries(folder), expected);

    // A start removes those of all its files, by their names.
    remove_leftovers(folder.path(), [](const QString& name) { return name == "other"; });
    expected.removeOne(".other.dashboard-a1b2c3.part");
    EXPECT_EQ(entries(folder), expected);
    close(writing);
    remove_leftovers(folder.path(), [](const QString& name) { return name == "file"; });
    expected.removeOne(".file.dashboard-zz99zz.part");
    EXPECT_EQ(entries(folder), expected);
}

/// The names that `write` made in `folder` while it ran, as the system tells them.
std::vector<QByteArray> names_made_by(const QString& folder, const std::function<void()>& write) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(watch, QFile::encodeName(folder), IN_CREATE), 0);
    write();
    std::vector<QByteArray> names;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t length; (length = read(watch, events, sizeof events)) > 0;)
        for (qsizetype at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            names.emplace_back(event->name);
            at += qsizetype(sizeof(inotify_event) + event->len);
        }
    close(watch);
    return names;
}

/// A long name is cut for the part that is written beside it, which says whose it is in the name's own characters.
TEST(Files, TakeEveryNameThatTheSystemTakes) {
    std::vector<QByteArray> names = {QByteArray(255, 'n'), QByteArray(253, 'n') + ".x", QByteArray(255, '\x80')};
    // Some cut before a character, the others one to three bytes into it, wherever the cut falls.
    for (const QString& character : {QString(u'图'), QString::fromUtf8("\U0001F600")})
        for (qsizetype before = 0; before < character.toUtf8().size(); ++before)
            names.push_back(QByteArray(before, 'n') +
                            character.repeated((255 - before) / character.toUtf8().size()).toUtf8());
    const QTemporaryDir folder;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(text_of_name(name).toStdString());
        ASSERT_LE(name.size(), 255);
        const QString path = folder.filePath(text_of_name(name));
        const std::vector<QByteArray> parts = names_made_by(folder.path(), [&] {
            EXPECT_EQ(write_file(path, "first"), std::nullopt);
            EXPECT_EQ(write_file(path, "second"), std::nullopt);
            EXPECT_EQ(read_file(path), "second");
            EXPECT_EQ(write_new_file(path, "third"), "File exists");
        });
        EXPECT_EQ(parts.size(), 3u);
        for (const QByteArray& part : parts) {
            EXPECT_TRUE(part.startsWith('.' + name.left(200))) << part.toStdString();
            EXPECT_TRUE(!name.isValidUtf8() || part.isValidUtf8()) << part.toStdString();
        }
    }
    std::vector<std::filesystem::path> written;
    std::ranges::copy(std::filesystem::directory_iterator(QFile::encodeName(folder.path()).toStdString()),
                      std::back_inserter(written));
    EXPECT_EQ(written.size(), names.size());
    // The folder is removed by names as text.
    for (const std::filesystem::path& file : written) std::filesystem::remove(file);
}

/// A link stays, and what it leads to is written; a device or a pipe takes what is written, as in a shell.
TEST(Files, GoWhereTheUserPointsThem) {
    const QTemporaryDir folder, dotfiles;
    const auto path = [&](const char* name) { return folder.filePath(name); };

    put_file(dotfiles.filePath("settings.ini"), "[General]\nmine=1\n");
    ASSERT_TRUE(QFile::setPermissions(dotfiles.filePath("settings.ini"), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(dotfiles.filePath("settings.ini"), path("settings.ini")));
    EXPECT_EQ(write_file(path("settings.ini"), "[General]\nchanged=1\n"), std::nullopt);
    EXPECT_TRUE(QFileInfo(path("settings.ini")).isSymLink());
    EXPECT_EQ(read_file(dotfiles.filePath("settings.ini")), "[General]\nchanged=1\n");
    EXPECT_EQ(mode_of(dotfiles.filePath("settings.ini")), 0600u);
    EXPECT_EQ(change_settings(path("settings.ini"), [](QSettings& settings) { settings.setValue("theme", 3); }),
              std::nullopt);
    EXPECT_TRUE(QFileInfo(path("settings.ini")).isSymLink());
    EXPECT_EQ(QSettings(dotfiles.filePath("settings.ini"), QSettings::IniFormat).value("theme"), 3);

    ASSERT_TRUE(QFile::link("made/here.txt", path("ahead")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("made"));
    EXPECT_EQ(write_file(path("ahead"), "made"), std::nullopt);
    EXPECT_TRUE(QFileInfo(path("ahead")).isSymLink());
    EXPECT_EQ(read_file(path("made/here.txt")), "made");

    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")), 0600), 0);
    std::future<std::optional<QByteArray>> reader = std::async(std::launch::async, [&] {
        QFile fifo(path("fifo"));
        return fifo.open(QIODevice::ReadOnly) ? std::optional(fifo.readAll()) : std::nullopt;
    });
    EXPECT_EQ(write_file(path("fifo"), "through"), std::nullopt);
    EXPECT_EQ(reader.get(), "through");

    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    ASSERT_TRUE(QFile::link(QString("/proc/self/fd/%1").arg(pipe_ends[1]), path("stdout")));
    EXPECT_EQ(write_file(path("stdout"), "piped"), std::nullopt);
    close(pipe_ends[1]);
    char piped[16] = {};
    EXPECT_EQ(read(pipe_ends[0], piped, sizeof piped), 5);
    EXPECT_STREQ(piped, "piped");
    close(pipe_ends[0]);

    // A device of its own as root, who could replace the system's; /dev/null itself for others, who could not.
    const QString null = geteuid() == 0 ? path("null") : "/dev/null";
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(QFile::encodeName(null), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    EXPECT_EQ(write_file(null, "gone"), std::nullopt);
    struct stat device {};
    ASSERT_EQ(stat(QFile::encodeName(null), &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));

    QStringList expected = {"ahead", "fifo", "settings.ini", "stdout"};
    if (geteuid() == 0) expected.insert(2, "null");
    EXPECT_EQ(entries(folder), expected);
}

// As a shell's redirection writes: the file that the descriptor holds stays that file, with what it held before.
TEST(Files, GoIntoTheDescriptorThatTheirPathNamesAtItsPlace) {
    const QTemporaryDir folder;
    const QString log = folder.filePath("log.txt");
    put_file(log, "earlier\n");
    const int appended = open(QFile::encodeName(log), O_WRONLY | O_APPEND);
    const int read_only = open(QFile::encodeName(log), O_RDONLY);
    const int closed = dup(appended);
    ASSERT_TRUE(appended >= 0 && read_only >= 0 && closed >= 0);
    close(closed);
    const auto named = [](const char* form, int descriptor) { return QString(form).arg(descriptor); };
    ASSERT_TRUE(QFile::link(named("/dev/fd/%1", appended), folder.filePath("mine")));
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(QFile::encodeName(log), &before), 0);

    const struct {
        QString path;
        std::optional<QString> failure;
    } cases[] = {
        {named("/dev/fd/%1", appended), std::nullopt},
        {named("/proc/self/fd/%1", appended), std::nullopt},
        {folder.filePath("mine"), std::nullopt},
        {named("/dev/fd/%1", read_only), "Bad file descriptor"},
        {named("/proc/self/fd/%1", closed), "Bad file descriptor"},
    };
    QByteArray expected = "earlier\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(write_file(c.path, "line\n"), c.failure);
        if (!c.failure) expected += "line\n";
        EXPECT_EQ(read_file(log), expected);
    }
    ASSERT_EQ(stat(QFile::encodeName(log), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(entries(folder), QStringList({"log.txt", "mine"}));
    close(appended);
    close(read_only);
}

TEST(Files, KeepTheModeAndOwnerOfTheFileThatTheyReplace) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("file");
    // The user's mask, which would take from a replaced file what it gives others, holds for a new file only.
    const mode_t mask = umask(077);
    for (const mode_t mode : {0600, 0640, 0755, 0444}) {
        SCOPED_TRACE(mode);
        put_file(path, "earlier");
        ASSERT_EQ(chmod(QFile::encodeName(path), mode), 0);
        EXPECT_EQ(write_file(path, "new"), std::nullopt);
        EXPECT_EQ(mode_of(path), mode);
        QFile::remove(path);
    }
    // A new file takes all that the mask leaves.
    for (const auto& [new_mask, mode] : {std::pair{077, 0600}, {002, 0664}, {0, 0666}}) {
        SCOPED_TRACE(new_mask);
        umask(new_mask);
        QFile::remove(path);
        EXPECT_EQ(write_file(path, "new"), std::nullopt);
        EXPECT_EQ(mode_of(path), mode_t(mode));
    }
    umask(mask);

    if (geteuid() != 0) return;
    ASSERT_EQ(chown(QFile::encodeName(path), 4321, 4322), 0);
    EXPECT_EQ(write_file(path, "owned"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

TEST(Files, AreReadOnlyWhereRegular) {
    const QTemporaryDir folder;
    put_file(folder.filePath("page.html"), "page");
    ASSERT_TRUE(QFile::link(folder.filePath("page.html"), folder.filePath("link.html")));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.html")), 0600), 0);

    EXPECT_EQ(read_file(folder.filePath("link.html")), "page");
    std::future<std::optional<QByteArray>> pipe =
        std::async(std::launch::async, [&] { return read_file(folder.filePath("pipe.html")); });
    // Waited on without a writer, it would never end; a writer lets it end for the test to fail.
    if (pipe.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "a pipe keeps the read waiting";
        QFile writer(folder.filePath("pipe.html"));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(pipe.get(), std::nullopt);
    const std::optional<FileFault> fault = file_fault(folder.filePath("pipe.html"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->cause, FileFault::unreadable);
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
        EXPECT_THAT(failure.value_or("").toStdString(), EndsWith("File too large"));
        EXPECT_EQ(content_of(path), earlier);
        EXPECT_EQ(entries(folder), QStringList{"settings.ini"});
    }
    EXPECT_EQ(change_settings(path, set(1000)), std::nullopt);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("list@user/column99").toInt(), 1000);
}

/// A save killed in its midst leaves its copies beside the file, as parts that the next start removes, and nothing in
/// the temporary folder, which no start looks into.
TEST(Files, SaveSettingsWithoutScratchInTheTemporaryFolder) {
    const QTemporaryDir folder, scratch;
    const QString path = folder.filePath("settings.ini");
    const std::optional<QByteArray> tmpdir =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const auto restore = qScopeGuard([&] { tmpdir ? qputenv("TMPDIR", *tmpdir) : qunsetenv("TMPDIR"); });
    const auto theme = [](int chosen) { return [chosen](QSettings& settings) { settings.setValue("theme", chosen); }; };
    ASSERT_EQ(change_settings(path, theme(3)), std::nullopt);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        change_settings(path, [](QSettings& settings) {
            settings.setValue("theme", 4);
            raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_THAT(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                IsEmpty());
    const auto part = ResultOf([](const QString& name) { return name.toStdString(); },
                               MatchesRegex(R"(\.settings\.ini\.dashboard-[a-z0-9]{6}\.part)"));
    EXPECT_THAT(entries(folder), ElementsAre(part, part, "settings.ini", "settings.ini.lock"));

    // As each start does: the lock goes too, but not one that a living program holds, nor a file of the user's.
    const auto start = [&] {
        remove_leftovers(folder.path(), [](const QString& name) { return name == "settings.ini"; });
    };
    start();
    EXPECT_THAT(entries(folder), ElementsAre("settings.ini"));
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("theme"), 3);
    QLockFile held(path + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    start();
    EXPECT_TRUE(QFileInfo::exists(path + ".lock"));
    held.unlock();
    put_file(path + ".lock", "mine");
    start();
    EXPECT_EQ(content_of(path + ".lock"), "mine");
}

/// Programs that save the same settings at the same moment each keep what they saved.
TEST(Files, SaveSettingsOfSeveralProgramsAtOnce) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("table-settings.ini");
    constexpr int programs = 4, saves = 25;
    std::vector<pid_t> started;
    for (int program = 0; program < programs; ++program) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool saved = true;
            for (int save = 0; save < saves; ++save)
                saved &= !change_settings(path, [&](QSettings& settings) {
                    settings.setValue(QString("program%1/save%2").arg(program).arg(save), save);
                });
            _exit(saved ? 0 : 1);
        }
        started.push_back(child);
    }
    for (const pid_t child : started) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).allKeys().size(), programs * saves);
    EXPECT_EQ(entries(folder), QStringList{"table-settings.ini"});
}

} // namespace
} // namespace dashboard
