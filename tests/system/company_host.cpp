/*
 * Sets up the sample company that the system tests load sheets from, and widens its tables on
 * request.
 */
#include "tests/system/company_host.h"

#include "app/artwork.h"
#include "app/sample/company.h"
#include "web/page_files.h"

#include <QSqlRecord>

namespace dashboard {

void share_all_columns(Ledger& ledger) {
    const QSqlDatabase database = ledger.sqlca.database();
    QMap<QString, QStringList> columns;
    QStringList all;
    for (const QString& table : database.tables()) {
        const QSqlRecord record = database.record(table);
        for (int i = 0; i < record.count(); ++i) columns[table] << record.fieldName(i).toLower();
        all << columns[table];
    }
    // The union is complete before the first table is altered: a(id, x) and b(id, y) become a(id,
    // x, y) and b(id, y, x). Lower case matters because SQLite would refuse X beside x.
    all.removeDuplicates();
    for (const auto& [table, own] : columns.asKeyValueRange())
        for (const QString& column : all)
            if (!own.contains(column))
                ledger.run(QString("alter table %1 add column %2 varchar(50)").arg(table, column));
}

CompanyHost::CompanyHost() {
    // The connection is closed while the file is written, and opened on the finished one.
    sqlca.disconnect();
    write_company(file, today, {.days = 90, .documents = 1650});
    sqlca.connect();
    lay_out_pictures(gs_path);
    lay_out_pages(gs_path);
}

} // namespace dashboard
