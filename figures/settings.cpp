#include "figures/settings.h"

#include <QScopeGuard>

namespace dashboard {
namespace {

Number whole(const Value& value) {
    return value.is_null() ? Number() : value.or_zero().whole();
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

std::optional<Settings> read_settings(Transaction& sqlca, const QString& user) {
    const Rows rows = sqlca.select({R"(select saledate, buypercent, makeplan, planwf,
                                              bossdate, saletarget, profittarget, buytarget,
                                              storedate, storesort, makedate, defaultpage
                                       from dashpanel where userid = ?)",
                                    user});
    if (rows.empty()) return std::nullopt;
    const Row& row = rows.front();
    return Settings{row[0].text(), row[1].text(), row[2].text(), row[3].text(), row[4].text(),  whole(row[5]),
                    whole(row[6]), whole(row[7]), row[8].text(), row[9].text(), row[10].text(), row[11].text()};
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
