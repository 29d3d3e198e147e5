/*
 * Holds two fixed queries as templates and turns the rows of a two-column template into a hash
 * from key to name.
 */
#include "host/templates.h"

#include <QHash>

namespace dashboard {

const DataObject d_product_storeyj{
    .name = "d_product_storeyj",
    .columns = {{"product_store_p_qty", Column::number}, {"product_store_p_lowqty", Column::number}},
    .query = [](const QStringList&) -> Sql {
        return "select p_qty as product_store_p_qty, p_lowqty as product_store_p_lowqty from product_store";
    }};

const DataObject d_supplierlist_ddlb{
    .name = "d_supplierlist_ddlb", .columns = {{"s_id"}, {"s_name"}}, .query = [](const QStringList&) -> Sql {
        return "select s_id, s_name from supplier where s_id is not null and s_name is not null";
    }};

QHash<QString, QString> retrieve_lookup(Transaction& sqlca, const DataObject& drop_down) {
    QHash<QString, QString> names;
    // QHash::insert() would replace the name of a key that comes twice, so the check keeps the one
    // from the first row that bears it.
    for (const Row& row : sqlca.select(drop_down.query({})))
        if (!names.contains(row[0].or_empty())) names.insert(row[0].or_empty(), row[1].or_empty());
    return names;
}

} // namespace dashboard
