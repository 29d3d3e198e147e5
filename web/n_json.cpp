/*
 * Builds the JSON text by appending to one string; element() puts the comma before a value, and
 * of_escape() makes texts fit between quotes.
 */
#include "web/n_json.h"

namespace dashboard {

// The last character is enough to decide: a finished text ends in a quote, so a trailing { or [
// can only be an opening one.
void n_json::_comma() {
    if (!is_b.endsWith('{') && !is_b.endsWith('[')) is_b += ',';
}

QString n_json::of_escape(const Text& as_source) {
    QString escaped;
    // A CR LF pair is replaced first so that it becomes one blank and not two.
    for (const QChar c : of_replace(as_source, "\r\n", " ").value_or(QString())) {
        if (c == '\\' || c == '"') escaped += '\\';
        if (c == '\r' || c == '\n' || c == '\t')
            escaped += ' ';
        else if (c < ' ')
            escaped += QString::asprintf("\\u%04X", c.unicode());
        else
            escaped += c;
    }
    return escaped;
}

Text n_json::of_replace(Text as_source, const QString& as_find, const QString& as_replace) {
    // An empty search text would match between all characters, so it changes nothing.
    if (as_source && !as_find.isEmpty()) as_source->replace(as_find, as_replace);
    return as_source;
}

void n_json::element(const QString& json) {
    _comma();
    is_b += json;
}

Text f_getjsonstr(const Text& as_json, const Text& as_key) {
    // Null input answers null, whereas a key that is not found answers an empty text.
    if (!as_json || !as_key) return std::nullopt;
    const QString pattern = '"' + *as_key + "\":\"";
    const qsizetype found = as_json->indexOf(pattern);
    if (found < 0) return "";
    const qsizetype start = found + pattern.size(), end = as_json->indexOf('"', start);
    return end < 0 ? "" : as_json->mid(start, end - start);
}

} // namespace dashboard
