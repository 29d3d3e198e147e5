/*
 * Measures texts in code page bytes, puts failure messages into Chinese and resolves stored file
 * names. in_chinese looks a message up whole, then tries patterns for those that carry a number, a
 * path or a further cause. Some patterns hand that cause back to in_chinese, so a nested message
 * is translated from the outside in. A message that nothing matches comes back unchanged.
 */
#include "platform/text.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace dashboard {

// "ab中" has 3 QChars, one of them beyond ASCII, and so 3 + 1 = 4 bytes.
qsizetype byte_length(QStringView text) {
    // Whatever is not ASCII takes two bytes; a character beyond the code page is two QChars and two bytes.
    return text.size() + std::ranges::count_if(text, [](QChar c) { return c.unicode() > 0x7F && !c.isSurrogate(); });
}

QString in_chinese(const QString& reason) {
    // The system's words as its Chinese translation has them, which a Chinese user has seen before.
    static const QHash<QString, QString> words = {
        {"No such file or directory", "没有那个文件或目录"},
        {"Permission denied", "权限不够"},
        {"Operation not permitted", "不允许的操作"},
        {"No space left on device", "设备上没有空间"},
        {"Disk quota exceeded", "超出磁盘限额"},
        {"File too large", "文件过大"},
        {"Read-only file system", "只读文件系统"},
        {"Is a directory", "是一个目录"},
        {"Not a directory", "不是目录"},
        {"File exists", "文件已存在"},
        {"File name too long", "文件名过长"},
        {"Input/output error", "输入/输出错误"},
        {"Too many levels of symbolic links", "符号连接的层数过多"},
        {"Too many open files", "打开的文件过多"},
        {"Device or resource busy", "设备或资源忙"},
        {"Text file busy", "文本文件忙"},
        {"Not a regular file", "不是普通文件"},
        {"database is locked", "数据库已被锁定"},
        {"database or disk is full", "数据库或磁盘已满"},
        {"disk I/O error", "磁盘读写错误"},
        {"attempt to write a readonly database", "试图写入只读数据库"},
        {"unable to open database file", "无法打开数据库文件"},
        {"file is not a database", "文件不是数据库"},
        {"not connected to the database", "未连接到数据库"},
        {"there is no such file", "没有这个文件"},
        {"it is a folder, not a file", "这是文件夹，不是文件"},
        {"it is not an SQLite database", "这不是 SQLite 数据库"},
        {"it is empty, not an SQLite database", "这是空文件，不是 SQLite 数据库"},
        {"no picture was drawn", "没有画出图片"},
        {"other programs keep writing it for other days", "其他程序不断把它改写为别的日期"},
        {"they are of another day, and a transaction that is open keeps them so",
         "账目是别的日期的，一个未结束的事务使其无法改写"},
    };
    if (const auto found = words.find(reason); found != words.end()) return *found;
    static const QRegularExpression lowered("^it may not be read: (.+)$");
    if (const QRegularExpressionMatch match = lowered.match(reason); match.hasMatch()) {
        const QString cause = match.captured(1);
        // check_file puts the system's reason in lower case, so "permission denied" would miss its
        // key in a hash lookup; the keys are compared one by one without case. An unknown cause is
        // kept as it is behind the Chinese words.
        for (auto word = words.begin(); word != words.end(); ++word)
            if (word.key().compare(cause, Qt::CaseInsensitive) == 0) return "不能读取：" + *word;
        return "不能读取：" + cause;
    }
    // The wording is that of still_locked(), and the next pattern's that of
    // Watchdog::unanswered(); each pair has to stay in step.
    static const QRegularExpression locked("^another program still holds it locked after a wait of (\\d+) s$");
    if (const QRegularExpressionMatch match = locked.match(reason); match.hasMatch())
        return QString("另一个程序在 %1 秒后仍锁着它").arg(match.captured(1));
    static const QRegularExpression unanswered("^the server at (.+) did not answer within (\\d+) s$");
    if (const QRegularExpressionMatch match = unanswered.match(reason); match.hasMatch())
        return QString("服务器 %1 在 %2 秒内没有应答")
            .arg(match.captured(1).replace(" port ", " 端口 "), match.captured(2));
    // The path ends at the first ": ", and the rest is the cause. "cannot open a.db: it may not be
    // read: permission denied" gives a.db and "it may not be read: permission denied", which the
    // inner call turns into 不能读取：权限不够. Each inner call gets a shorter text, so this ends. Both
    // parts go into one arg() call, so a "%2" within a path is not taken for a placeholder.
    static const QRegularExpression opening("^cannot open (.+?): (.+)$");
    if (const QRegularExpressionMatch match = opening.match(reason); match.hasMatch())
        return QString("无法打开 %1：%2").arg(match.captured(1), in_chinese(match.captured(2)));
    static const QRegularExpression copy("^cannot write a copy in (.+?): (.+)$");
    if (const QRegularExpressionMatch match = copy.match(reason); match.hasMatch())
        return QString("无法在 %1 写入副本：%2").arg(match.captured(1), in_chinese(match.captured(2)));
    return reason;
}

// On Linux a backslash is an ordinary character of a file name, so both parts are converted before
// they are joined: "pic\view\bg1.jpg" in "/data" gives "/data/pic/view/bg1.jpg". filePath()
// returns an absolute name without the folder.
QString resolve_path(const QString& folder, const QString& name) {
    const auto portable = [](QString path) { return path.replace('\\', '/'); };
    return QDir(portable(folder)).filePath(portable(name));
}

} // namespace dashboard
