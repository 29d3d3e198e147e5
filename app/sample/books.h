#pragma once

#include "app/sample/company.h"
#include "app/sample/sqlite_file.h"

namespace dashboard::sample {

/// Fills the host's empty tables, all but the settings.
void write_books(SqliteFile& file, QDate today, CompanySize size);

} // namespace dashboard::sample
