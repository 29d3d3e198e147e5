#pragma once

#include "platform/datastore.h"

namespace dashboard {

// The host's own templates. Neither takes an argument.

/// Every stock record with its warning level: `product_store_p_qty` and `product_store_p_lowqty`.
extern const DataObject d_product_storeyj;
/// The suppliers: `s_id` and `s_name`.
extern const DataObject d_supplierlist_ddlb;

/// The names of a drop-down template, its second column, by the keys in its first.
QHash<QString, QString> retrieve_lookup(Transaction& sqlca, const DataObject& drop_down);

} // namespace dashboard
