#include "figures/settings.h"

#include "figures/period.h"

#include <QScopeGuard>

#include <variant>

namespace dashboard {
namespace {

Number whole(const Value& value) {
    return value.is_null() ? Number() : value.or_zero().whole();
}

// What the dialogs write into each column, beside null and the empty text, which the figures take as nothing stored.
bool is_period(const Value& value) {
    return period_names.contains(value.or_empty());
}

bool is_period_kind(const Value& value) {
    return value.text() == "按月" || value.text() == "按年";
}

bool is_flag(const Value& value) {
    return value.text() == "Y" || value.text() == "N";
}

/// Any number: the column holds numbers, and the figures take each as its whole part, as they always have. Only a text
/// that is no number is none.
bool is_target(const Value& value) {
    return value.number().has_value();
}

/// The names of any categories; the readers split them at ";".
bool is_categories(const Value&) {
    return true;
}

bool is_page_key(const Value& value) {
    return QStringList{"sale", "boss", "store", "make", "maketask"}.contains(value.or_empty());
}

using Field = std::variant<Text Settings::*, Number Settings::*>;

struct Column {
    Sql name;
    Field field;
    bool (*offered)(const Value&);
};

std::vector<Column> columns_of(SettingsColumns columns) {
    switch (columns) {
        case SettingsColumns::sales:
            return {{"saledate", &Settings::saledate, is_period},
                    {"buypercent", &Settings::buypercent, is_flag},
                    {"makeplan", &Settings::makeplan, is_flag},
                    {"planwf", &Settings::planwf, is_flag}};
        case SettingsColumns::executive:
            return {{"bossdate", &Settings::bossdate, is_period_kind},
                    {"saletarget", &Settings::saletarget, is_target},
                    {"profittarget", &Settings::profittarget, is_target},
                    {"buytarget", &Settings::buytarget, is_target}};
        case SettingsColumns::warehouse:
            return {{"storedate", &Settings::storedate, is_period}, {"storesort", &Settings::storesort, is_categories}};
        case SettingsColumns::production: return {{"makedate", &Settings::makedate, is_period}};
        case SettingsColumns::default_page: return {{"defaultpage", &Settings::defaultpage, is_page_key}};
    }
    return {};
}

/// A text without the blanks with which a fixed-width column pads it.
Value unpadded(const Value& value) {
    if (value.is_null() || value.is_number()) return value;
    QString text = *value.text();
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

struct StoredRow {
    std::vector<Column> columns;
    Row values;
};

std::optional<StoredRow> read_row(Transaction& sqlca, const QString& user,
                                  std::initializer_list<SettingsColumns> columns) {
    StoredRow row;
    for (const SettingsColumns group : columns) std::ranges::copy(columns_of(group), std::back_inserter(row.columns));
    // Each in an expression that keeps its value, so that the server names no table for it: Qt asks the driver each
    // column's table, and the PostgreSQL driver would look that table's columns up in a round trip of its own.
    std::vector<Sql> names;
    for (const Column& column : row.columns) names.push_back({"coalesce(?, null)", column.name});

    const Rows rows = sqlca.select({"select ? from dashpanel where userid = ?", Sql::join(names, ", "), user});
    if (rows.empty()) return std::nullopt;
    std::ranges::transform(rows.front(), std::back_inserter(row.values), unpadded);
    return row;
}

Settings settings_of(const StoredRow& row) {
    Settings settings;
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
        const Value& value = row.values[i];
        const Field& field = row.columns[i].field;
        if (const auto* text = std::get_if<Text Settings::*>(&field)) settings.*(*text) = value.text();
        if (const auto* number = std::get_if<Number Settings::*>(&field)) settings.*(*number) = whole(value);
    }
    return settings;
}

/// A value as the note shows it: quoted, with what would break the line escaped.
QString quoted(const QString& text) {
    QString quoted = "\"";
    for (const QChar c : text) {
        if (c == '"' || c == '\\')
            quoted += QString('\\') + c;
        else if (c.category() == QChar::Other_Control)
            quoted += QString::asprintf("\\u%04x", c.unicode());
        else
            quoted += c;
    }
    return quoted + '"';
}

Sql insertion(const QString& user, const std::vector<Assignment>& assignments) {
    std::vector<Sql> columns, values;
    for (const auto& [column, value] : assignments) {
        columns.push_back(column);
        values.emplace_back("?", value);
    }
    return {"insert into dashpanel (userid, ?) values (?, ?)", Sql::join(columns, ", "), user, Sql::join(values, ", ")};
}

Sql update(const QString& user, const std::vector<Assignment>& assignments) {
    std::vector<Sql> changes;
    for (const auto& [column, value] : assignments) changes.emplace_back("? = ?", column, value);
    return {"update dashpanel set ? where userid = ?", Sql::join(changes, ", "), user};
}

} // namespace

std::optional<Settings> read_settings(Transaction& sqlca, const QString& user,
                                      std::initializer_list<SettingsColumns> columns) {
    const std::optional<StoredRow> row = read_row(sqlca, user, columns);
    return row ? settings_of(*row) : std::optional<Settings>();
}

std::optional<Settings> read_offered_settings(Transaction& sqlca, const QString& user,
                                              std::initializer_list<SettingsColumns> columns,
                                              std::vector<UnofferedSetting>& unoffered) {
    std::optional<StoredRow> row = read_row(sqlca, user, columns);
    if (!row) return std::nullopt;
    for (std::size_t i = 0; i < row->columns.size(); ++i) {
        Value& value = row->values[i];
        if (value.or_empty().isEmpty() || row->columns[i].offered(value)) continue;
        unoffered.push_back({row->columns[i].name.text(), value.or_empty()});
        value = Value();
    }
    return settings_of(*row);
}

QString unoffered_note(const QString& user, const UnofferedSetting& setting) {
    return QString("the %1 of user %2 in dashpanel is %3, which no settings dialog writes; it is taken as none")
        .arg(setting.column, quoted(user), quoted(setting.value));
}

void save_settings(Transaction& sqlca, const QString& user, const std::vector<Assignment>& assignments) {
    auto undo = qScopeGuard([&] { sqlca.rollback(); });
    sqlca.begin();
    const bool has_row = sqlca.select_row({"select count(1) from dashpanel where userid = ?", user})[0].or_zero() > 0;
    sqlca.execute(has_row ? update(user, assignments) : insertion(user, assignments));
    sqlca.commit();
    undo.dismiss();
}

} // namespace dashboard
