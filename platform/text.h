#pragma once

#include <QDate>
#include <QString>

namespace dashboard {

/// The length of a text in bytes of code page 936: one for ASCII, two for a Chinese character.
qsizetype byte_length(QStringView text);

/// Dates are stored and compared as texts "yyyy-mm-dd".
inline QString date_text(QDate date) {
    return date.toString(Qt::ISODate);
}

/// Invalid when the text is no date.
inline QDate date_of(const QString& text) {
    return QDate::fromString(text, Qt::ISODate);
}

/// `reason`, the words of the system, of SQLite or of this program for why something failed, in the Chinese of the
/// sheets' messages that carry it; the words of a database server, which may speak Chinese itself, stay as they are.
QString in_chinese(const QString& reason);

/// The file that a name such as "pic\view\bg1.jpg" stands for; a relative name lies in `folder`.
QString resolve_path(const QString& folder, const QString& name);

} // namespace dashboard
