#include "platform/text.h"

#include <QDir>

#include <algorithm>

namespace dashboard {

qsizetype byte_length(QStringView text) {
    // Whatever is not ASCII takes two bytes; a character beyond the code page is two QChars and two bytes.
    return text.size() + std::ranges::count_if(text, [](QChar c) { return c.unicode() > 0x7F && !c.isSurrogate(); });
}

QString resolve_path(const QString& folder, const QString& name) {
    const auto portable = [](QString path) { return path.replace('\\', '/'); };
    return QDir(portable(folder)).filePath(portable(name));
}

} // namespace dashboard
