#include "platform/sql.h"

namespace dashboard {

Sql Sql::join(const std::vector<Sql>& pieces, const Sql& separator) {
    Sql joined{""};
    for (const Sql& piece : pieces) {
        if (&piece != &pieces.front()) joined.append(separator);
        joined.append(piece);
    }
    return joined;
}

std::string_view Sql::copy_to_placeholder(std::string_view text) {
    const std::size_t placeholder = text.find('?');
    Q_ASSERT_X(placeholder != text.npos, "Sql", "more arguments than placeholders");
    text_ += QString::fromUtf8(text.data(), qsizetype(placeholder));
    return text.substr(placeholder + 1);
}

void Sql::bind(const Value& value) {
    text_ += '?';
    values_.push_back(value);
}

void Sql::bind_all(const QStringList& texts) {
    // "in ()" is not SQL; "in (null)" is, and matches nothing.
    text_ += texts.isEmpty() ? "null" : "?" + QString(", ?").repeated(texts.size() - 1);
    values_.insert(values_.end(), texts.begin(), texts.end());
}

void Sql::append(const Sql& piece) {
    text_ += piece.text_;
    values_.insert(values_.end(), piece.values_.begin(), piece.values_.end());
}

Sql ascending(const Sql& expression) {
    return {"case when ? is null then 0 else 1 end, ?", expression, expression};
}

Sql descending(const Sql& expression) {
    return {"case when ? is null then 1 else 0 end, ? desc", expression, expression};
}

Sql below(const Sql& a, const Sql& b) {
    // The plain comparison spares most rows the rounding, which is slow. A float holds 15 digits, so from a thousand
    // million on, its error reaches the sixth place.
    return {"((?) < (?) and round((?) - (?), 6) < -abs(?) * 1e-15)", a, b, a, b, b};
}

} // namespace dashboard
