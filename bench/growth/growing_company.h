#pragma once

#include "bench/growth/scratch_server.h"

#include <QDate>

namespace dashboard {

/// The sample company of `today`, grown to about `documents` documents: its books copied as often as that takes, each
/// copy's document numbers followed by "-" and the copy's number, so that the copies are further documents of the same
/// days, products and customers. Returns the number of documents in `main`.
qint64 write_grown_company(const QString& sqlite_file, QDate today, qint64 documents);

/// Replaces the server's tables by those of a SQLite company, with its indexes, and analyzes them.
void copy_company(Transaction& company, const ScratchServer& server);

} // namespace dashboard
