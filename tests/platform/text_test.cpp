/*
 * Checks the Chinese wording of failures: first the system's own reasons for an error number, then
 * whole sentences, some of which carry paths, ports or seconds.
 */
#include "platform/text.h"

#include "platform/files.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

#include <cerrno>

namespace dashboard {
namespace {

/// A message in Chinese says why in Chinese, whatever the language of the machine that it runs on.
TEST(Reasons, SpeakTheLanguageOfTheMessageThatCarriesThem) {
    // A text that has no translation comes back as it was, so a reason missing from the
    // translation shows here as equal to its English.
    for (const int error : {ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EFBIG, EROFS, EISDIR, ENOTDIR, EEXIST, ENAMETOOLONG,
                            EIO, ELOOP, EMFILE, EBUSY, ETXTBSY}) {
        const QString english = system_reason(error);
        SCOPED_TRACE(english.toStdString());
        EXPECT_FALSE(english.isEmpty());
        EXPECT_NE(in_chinese(english), english);
    }
    // Values inside a sentence must survive, and both sides of a colon are translated: "cannot
    // write a copy in /tmp: No space left on device" keeps /tmp and has its reason in Chinese too.
    const struct {
        const char *english, *chinese;
    } cases[] = {
        {"database is locked", "数据库已被锁定"},
        {"database or disk is full", "数据库或磁盘已满"},
        {"it may not be read: permission denied", "不能读取：权限不够"},
        {"it is empty, not an SQLite database", "这是空文件，不是 SQLite 数据库"},
        {"another program still holds it locked after a wait of 5 s", "另一个程序在 5 秒后仍锁着它"},
        {"cannot write a copy in /tmp: No space left on device", "无法在 /tmp 写入副本：设备上没有空间"},
        {"the server at 127.0.0.1 port 5432 did not answer within 5 s", "服务器 127.0.0.1 端口 5432 在 5 秒内没有应答"},
        {"the server at /run/postgresql/.s.PGSQL.5432 did not answer within 1 s",
         "服务器 /run/postgresql/.s.PGSQL.5432 在 1 秒内没有应答"},
        // A server's own words, and what no table has.
        {"relation \"dashpanel\" does not exist", "relation \"dashpanel\" does not exist"},
        {"列名 'x' 无效。", "列名 'x' 无效。"},
    };
    for (const auto& c : cases) EXPECT_EQ(in_chinese(c.english), QString(c.chinese)) << c.english;
}

} // namespace
} // namespace dashboard
