#include "figures/settings.h"

#include <QScopeGuard>

#include <variant>

namespace dashboard {
namespace {

Number whole(const Value& value) {
    return value.is_null() ? Number() : value.or_zero().whole();
}

using Field = std::variant<Text Settings::*, Number Settings::*>;

struct Column {
    Sql name;
    Field field;
};

std::vector<Column> columns_of(SettingsColumns columns) {
    switch (columns) {
        case SettingsColumns::sales:
            return {{"saledate", &Settings::saledate},
                    {"buypercent", &Settings::buypercent},
                    {"makeplan", &Settings::makeplan},
                    {"planwf", &Settings::planwf}};
        case SettingsColumns::executive:
            return {{"bossdate", &Settings::bossdate},
                    {"saletarget", &Settings::saletarget},
                    {"profittarget", &Settings::profittarget},
                    {"buytarget", &Settings::buytarget}};
        case SettingsColumns::warehouse:
            return {{"storedate", &Settings::storedate}, {"storesort", &Settings::storesort}};
        case SettingsColumns::production: return {{"makedate", &Settings::makedate}};
        case SettingsColumns::default_page: return {{"defaultpage", &Settings::defaultpage}};
    }
    return {};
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
    std::vector<Column> read;
    for (const SettingsColumns group : columns) std::ranges::copy(columns_of(group), std::back_inserter(read));
    std::vector<Sql> names;
    for (const Column& column : read) names.push_back(column.name);

    const Rows rows = sqlca.select({"select ? from dashpanel where userid = ?", Sql::join(names, ", "), user});
    if (rows.empty()) return std::nullopt;
    Settings settings;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Value& value = rows.front()[i];
        if (const auto* text = std::get_if<Text Settings::*>(&read[i].field)) settings.*(*text) = value.text();
        if (const auto* number = std::get_if<Number Settings::*>(&read[i].field)) settings.*(*number) = whole(value);
    }
    return settings;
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
