/*
 * Multiplies the sample SQLite company by copying its rows inside the database, and moves a SQLite
 * company into a PostgreSQL server through psql. The file that growing leaves behind is what the
 * move then reads, table by table, from the list in sqlite_master. Statements on the SQLite side
 * go through one helper, so a failing one ends the work with an exception that names it.
 */
#include "bench/growth/growing_company.h"

#include "app/sample/company.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace dashboard {
namespace {

/// The tables of the books, and what their copies change: each column that holds a document's number gets the copy's.
const std::vector<std::pair<QString, QStringList>> books{
    {"main", {"num"}},
    {"main_product", {"num", "orderid"}},
    {"material_plan", {"num"}},
    {"material_plan_product", {"num", "p_orderid"}},
    {"product_plan", {"num"}},
    {"product_plan_product", {"num", "p_orderid"}},
    {"product_plan_product_wf", {"p_orderid"}},
    {"make_task", {"num", "numprt", "orderid"}},
    {"make_task_workstage", {"num"}},
    {"workjob", {}},
    {"customer_come", {}},
    {"supplier_come", {}},
    {"castinout", {}},
};

// The query comes back executed but before its first row, so next() must precede reading a value.
QSqlQuery run(Transaction& company, const QString& statement) {
    QSqlQuery query(company.database());
    if (!query.exec(statement)) throw SqlError(query.lastError().text() + ": " + statement);
    return query;
}

QStringList column_names(Transaction& company, const QString& table) {
    const QSqlRecord record = company.database().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

/// The copies 1 to `copies` of a table, as one statement.
QString copies_of(Transaction& company, const QString& table, const QStringList& numbers, qint64 copies) {
    // Columns outside `numbers` are copied unchanged. With 3 copies, a row whose listed column
    // holds A1 yields A1-1, A1-2 and A1-3.
    QStringList columns = column_names(company, table);
    for (QString& column : columns)
        if (numbers.contains(column)) column += " || '-' || copy";
    return QString(
               "with recursive copies(copy) as (select 1 union all select copy + 1 from copies where copy < %1) "
               "insert into %2 select %3 from %2, copies")
        .arg(copies)
        .arg(table, columns.join(", "));
}

/// A cell as `copy … (format csv)` reads it: null as nothing, a text within quotes.
QString csv_cell(const QVariant& value) {
    // Nothing at all is a null, while a pair of quotes is an empty text, so the two stay apart. A
    // quote inside is doubled.
    if (value.isNull()) return {};
    return '"' + value.toString().replace('"', "\"\"") + '"';
}

qint64 documents_of(Transaction& company) {
    QSqlQuery count = run(company, "select count(1) from main");
    count.next();
    return count.value(0).toLongLong();
}

} // namespace

qint64 write_grown_company(const QString& sqlite_file, QDate today, qint64 documents) {
    write_company(sqlite_file, today);
    Transaction company{{.name = sqlite_file}};
    company.connect();
    run(company, "update dashpanel set saledate = '今年', storedate = '今年', makedate = '今年', bossdate = '按年'");
    const qint64 sample = documents_of(company);
    // Rounds to the nearest multiple of the sample, less the one already there: with a sample of
    // 400, 1,100 wanted documents give (1100 + 200) / 400 - 1 = 2 copies, so 1,200 documents.
    const qint64 copies = (documents + sample / 2) / sample - 1;
    if (copies <= 0) return sample;
    // Indexes are made again at the end, which is much quicker than keeping them up to date row by row.
    QStringList names, indexes;
    // Both lists are filled before the first drop, since SQLite refuses to drop an index while a
    // query is still reading.
    for (QSqlQuery index = run(company, "select name, sql from sqlite_master where type = 'index'"); index.next();) {
        names << index.value(0).toString();
        indexes << index.value(1).toString();
    }
    for (const QString& name : names) run(company, "drop index " + name);
    // Without a journal nothing can be rolled back: a statement that fails midway may leave the
    // file corrupt.
    run(company, "pragma journal_mode = off");
    run(company, "pragma synchronous = off");
    // One count for all tables keeps copy 7 of a document together with copy 7 of its lines.
    for (const auto& [table, numbers] : books) run(company, copies_of(company, table, numbers, copies));
    for (const QString& index : indexes) run(company, index);
    return documents_of(company);
}

void copy_company(Transaction& company, const ScratchServer& server) {
    QString schema = "drop schema public cascade; create schema public;\n";
    std::vector<QString> tables;
    for (QSqlQuery object = run(company, "select type, name, sql from sqlite_master order by type desc");
         object.next();) {
        schema += object.value(2).toString() + ";\n";
        if (object.value(0) == "table") tables.push_back(object.value(1).toString());
    }
    // The indexes go with the tables' rows, and are made after them.
    const qsizetype indexes = schema.indexOf("create index");
    // Without a match the whole schema runs before the rows, and only analyze is left for the end.
    const qsizetype tables_end = indexes < 0 ? schema.size() : indexes;
    server.psql(schema.left(tables_end));
    for (const QString& table : tables) {
        QSqlQuery rows = run(company, "select * from " + table);
        const int columns = rows.record().count();
        server.psql("copy " + table + " from stdin (format csv);\n", [&](QProcess& psql) {
            QString lines;
            // The limit is tested before next(), so a full batch does not fetch a row and lose it:
            // 25,000 rows go as 10,000, 10,000 and 5,000.
            for (int row = 0; row < 10'000 && rows.next(); ++row) {
                QStringList cells;
                for (int column = 0; column < columns; ++column) cells << csv_cell(rows.value(column));
                lines += cells.join(',') + '\n';
            }
            // An empty batch sends the end-of-data mark and answers false, which ends the feeding.
            psql.write((lines.isEmpty() ? QString("\\.\n") : lines).toUtf8());
            return !lines.isEmpty();
        });
    }
    server.psql(schema.mid(tables_end) + "analyze;\n");
}

} // namespace dashboard
