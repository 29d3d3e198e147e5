/*
 * Gives failure messages readable text; the Qt overloads are global because argument-dependent
 * lookup searches there.
 */
#pragma once

#include "platform/value.h"

#include <QRect>

#include <ostream>

// How GoogleTest shows our values when an expectation fails.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& out, QSize size) {
    return out << size.width() << " × " << size.height();
}

// A rectangle 30 wide and 20 high at (5, 7) reads 30 × 20 at 5, 7.
inline std::ostream& operator<<(std::ostream& out, const QRect& rect) {
    return out << rect.size() << " at " << rect.x() << ", " << rect.y();
}

namespace dashboard {

inline void PrintTo(Decimal number, std::ostream* out) {
    *out << number.to_string().toStdString();
}

// A value whose text() is empty prints as null.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.text().value_or("null").toStdString();
}

} // namespace dashboard
