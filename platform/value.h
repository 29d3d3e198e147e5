#pragma once

#include "platform/decimal.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace dashboard {

/// A text that may be null. Null and the empty text are different values.
using Text = std::optional<QString>;
/// A number that may be null.
using Number = std::optional<Decimal>;

/// What a database column or a data window cell holds: null, a text or a number.
class Value {
public:
    Value() = default;
    Value(std::nullopt_t) {}
    Value(const QString& text) : content_(text) {}
    Value(const char* text) : content_(QString(text)) {}
    Value(Decimal number) : content_(number) {}
    Value(std::integral auto number) : content_(Decimal{number}) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(content_); }
    bool is_number() const { return std::holds_alternative<Decimal>(content_); }

    Text text() const {
        if (is_null()) return std::nullopt;
        return is_number() ? std::get<Decimal>(content_).to_string() : std::get<QString>(content_);
    }
    Number number() const {
        if (is_null()) return std::nullopt;
        return is_number() ? std::get<Decimal>(content_) : Decimal::parse(std::get<QString>(content_));
    }
    QString or_empty() const { return text().value_or(QString()); }
    Decimal or_zero() const { return number().value_or(0); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, QString, Decimal> content_;
};

using Row = std::vector<Value>;
using Rows = std::vector<Row>;

} // namespace dashboard
