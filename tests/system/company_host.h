#pragma once

#include "tests/support/test_host.h"

namespace dashboard {

/// A work order of the sample company that has parts, for the assembly sheets.
inline const QString parent_order = "ZP-0001";

/// Adds to every table each column that another table has, empty. A host's tables may well have more columns than
/// ours, under the names that ours use elsewhere.
void share_all_columns(Ledger& ledger);

/// A host on three months of the sample company, with the pages and pictures laid out.
class CompanyHost : public TestHost {
public:
    CompanyHost();

    /// All of `dashpanel`.
    Rows stored_settings() { return sqlca.select("select * from dashpanel"); }
};

} // namespace dashboard
