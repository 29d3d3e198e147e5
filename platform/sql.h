#pragma once

#include "platform/value.h"

#include <QStringList>

#include <string_view>

namespace dashboard {

/// A statement, or a piece of one, with its bound values. Each "?" of the text takes one argument:
///
///  - a text, number or null is bound;
///  - a QStringList is bound item by item, for "in (?)";
///  - another Sql is set in with its own values.
///
/// The text itself is a literal of the program, so nothing that was read or typed can change a statement.
class Sql {
public:
    template <std::size_t N, typename... Arguments>
    Sql(const char (&text)[N], const Arguments&... arguments) {
        std::string_view rest = text;
        ((rest = copy_to_placeholder(rest), add(arguments)), ...);
        Q_ASSERT_X(rest.find('?') == rest.npos, "Sql", "more placeholders than arguments");
        text_ += QString::fromUtf8(rest.data(), qsizetype(rest.size()));
    }

    /// The pieces one after the other, with `separator` between them.
    static Sql join(const std::vector<Sql>& pieces, const Sql& separator);

    const QString& text() const { return text_; }
    const std::vector<Value>& values() const { return values_; }

private:
    std::string_view copy_to_placeholder(std::string_view text);
    void bind(const Value& value);
    void bind_all(const QStringList& texts);
    void append(const Sql& piece);

    template <typename Argument>
    void add(const Argument& argument) {
        if constexpr (std::same_as<Argument, Sql>)
            append(argument);
        else if constexpr (std::same_as<Argument, QStringList>)
            bind_all(argument);
        else
            bind(argument);
    }

    QString text_;
    std::vector<Value> values_;
};

/// Sort keys with nulls lowest; left alone, the databases disagree about them.
Sql ascending(const Sql& expression);
Sql descending(const Sql& expression);

/// The condition `a < b` on decimal columns. SQLite keeps them as floats, where 0.1 + 0.7 is below 0.8.
Sql below(const Sql& a, const Sql& b);

} // namespace dashboard
