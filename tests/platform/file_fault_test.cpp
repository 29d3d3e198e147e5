/*
 * Puts one file of each kind into a temporary folder and looks at each in two ways. file_fault
 * must give the expected cause, and connecting a Transaction to the same path must throw an
 * SqlError with exactly the listed text.
 */
#include "platform/files.h"
#include "platform/transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dashboard {
namespace {

using namespace testing;

/// The same causes reach the user as a file that cannot be opened as a company's database, in its own words.
TEST(FileFault, TellsWhyAFileCannotBeReadAndTheDatabaseSaysIt) {
    const QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    ASSERT_TRUE(write("empty", {}) && write("letter", "Dear Sir") && write("secret", "x"));
    // The permissions go only after the content is written, because without them an ordinary user
    // could not open the file to fill it.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder") && QFile::setPermissions(folder.filePath("secret"), {}));
    // The target is never created, so the link dangles and must count as missing.
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), folder.filePath("link")));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe")), 0600), 0);

    const struct {
        const char* file;
        std::optional<FileFault::Cause> cause;
        const char* database; ///< What opening it as a database says.
    } cases[] = {
        {"missing", FileFault::missing, "there is no such file"},
        {"link", FileFault::missing, "there is no such file"},
        {"folder", FileFault::folder, "it is a folder, not a file"},
        {"secret", FileFault::unreadable, "it may not be read: permission denied"},
        {"pipe", FileFault::unreadable, "it may not be read: not a regular file"},
        {"empty", FileFault::empty, "it is empty, not an SQLite database"},
        {"letter", std::nullopt, "it is not an SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Permission bits do not keep root from reading, so this case would find no fault there.
        if (c.file == std::string_view("secret") && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] root reads any file: " << c.file << '\n';
            continue;
        }
        const std::optional<FileFault> fault = file_fault(folder.filePath(c.file));
        EXPECT_EQ(fault ? std::optional(fault->cause) : std::nullopt, c.cause);
        // A reason accompanies the unreadable cause alone. For "letter" both sides are false: it
        // has no fault as a file, and only connecting finds that it is no database.
        EXPECT_EQ(fault && !fault->reason.isEmpty(), c.cause == FileFault::unreadable);

        Transaction database({.name = folder.filePath(c.file)});
        EXPECT_THAT([&] { database.connect(); }, ThrowsMessage<SqlError>(StrEq(c.database)));
    }
}

} // namespace
} // namespace dashboard
