#pragma once

#include "platform/transaction.h"
#include "tests/support/printers.h"

#include <QTemporaryDir>

namespace dashboard {

/// A SQLite file with the host's empty tables, in a folder that goes with it.
class Ledger {
public:
    Ledger();

    /// Runs statements separated by ";".
    void run(const QString& script);
    /// Has SQLite refuse one statement: the next for 1, the one after it for 2, and so on.
    void fail_statement(int nth);
    /// Notes the text of each statement from now on.
    void record_statements();

    QStringList recorded_statements;
    QTemporaryDir folder;
    const QString file = folder.filePath("company.db");
    Transaction sqlca{{.name = file}};

private:
    int doomed_statement_ = 0;
    bool refused_ = false;
};

} // namespace dashboard
