#pragma once

#include "platform/transaction.h"

#include <QDate>
#include <QString>

#include <functional>

namespace dashboard {

/// How much the sample company has on its books. A document has three lines on average.
struct CompanySize {
    int days = 750;         ///< Ending today; enough to compare any period with the same one of last year.
    int documents = 14'000; ///< No sheet has an empty figure with 18 a day or more.
};

/// Replaces `sqlite_file` with the books of a maker of motors, pumps and fans, kept up to `today`, once they are whole.
/// The same arguments give the same books. Throws SqlError.
void write_company(const QString& sqlite_file, QDate today, CompanySize size = {});

/// Makes the sample company, or dates it up to `today` and keeps the users' settings; whole, or else the file is left
/// as it was. Other programs may be reading or refreshing the file meanwhile; what killed writes of it left goes.
/// Throws SqlError, with the system's reason where the system refused, and DatabaseLocked where another program holds
/// the file longer than a Transaction waits.
void refresh_sample_company(const QString& sqlite_file, QDate today);

/// Runs `read` in `reading` on `sqlca`, connected to the sample company at `sqlite_file`, once its books are those of
/// `today` for every program: dated again first where another program has kept them for another day since, and held so
/// by the reading until it ends, which another program's write of them awaits. Throws SqlError as
/// refresh_sample_company() does, and where a transaction that is not the reading's own holds books of another day.
void read_sample_company(Transaction& sqlca, Transaction::Reading& reading, const QString& sqlite_file, QDate today,
                         const std::function<void()>& read);

} // namespace dashboard
