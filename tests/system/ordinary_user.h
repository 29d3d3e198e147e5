#pragma once

#include <QProcess>

// Root may write to any file and may not run PostgreSQL. Where the tests run as root, "nobody" stands in.

namespace dashboard {

/// Makes a folder and everything in it the ordinary user's.
void give_to_ordinary_user(const QString& folder);

/// The process will run as the ordinary user, and will not outlive the test, however that ends.
void run_as_ordinary_user(QProcess& process);

} // namespace dashboard
