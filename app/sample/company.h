#pragma once

#include <QDate>
#include <QString>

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

} // namespace dashboard
