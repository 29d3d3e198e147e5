#include "tests/support/ledger.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace dashboard {
namespace {

TEST(Transaction, TellsRowsNoRowAndFailureApart) {
    Ledger ledger;
    ledger.sqlca.execute({"insert into config values (?, ?), (?, ?)", "'; --", QString(), "b", std::nullopt});
    EXPECT_EQ(ledger.sqlca.select({"select setting from config where name in (?)", QStringList{"'; --", "b"}}),
              (Rows{{""}, {Value()}}));
    EXPECT_EQ(ledger.sqlca.select({"select setting from config where name in (?)", QStringList()}), Rows());
    EXPECT_THROW(ledger.sqlca.select("select 1 from nowhere"), SqlError);
}

TEST(Transaction, SumsAndComparesExactly) {
    Ledger ledger;
    ledger.run(R"(with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000)
                  insert into main (type, total) select 'a', 0.1 from n;
                  insert into main (type, total) values ('b', 999999999999), ('b', 0.999999), ('c', null))");
    EXPECT_EQ(ledger.sqlca.select({"select sum(total) from main group by type order by ?", descending("sum(total)")}),
              (Rows{{999999999999.999999_dec}, {500}, {Value()}}));

    const auto is_below = [&](const Sql& a, const Sql& b) {
        return !ledger.sqlca.select({"select 1 where ?", below(a, b)}).empty();
    };
    EXPECT_FALSE(is_below("0.1 + 0.7", "0.8"));
    EXPECT_TRUE(is_below("0.1 + 0.7", "0.800001"));
    EXPECT_FALSE(is_below("9000000000.3 + 0.3", "9000000000.6"));
    EXPECT_TRUE(is_below("9000000000.3", "9000000000.301"));
}

TEST(Transaction, ConnectsAgainButNeverCreatesAFile) {
    Ledger ledger;
    ledger.sqlca.disconnect();
    EXPECT_FALSE(ledger.sqlca.probe());
    EXPECT_TRUE(ledger.sqlca.keep_alive());
    EXPECT_TRUE(ledger.sqlca.probe());

    const QString missing = ledger.folder.filePath("missing.db");
    EXPECT_THROW(Transaction({.name = missing}).connect(), SqlError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(Transaction, MapsTheFileOnlyWhileAskedAndCountsNoStatementForIt) {
    Ledger ledger;
    const auto mapped = [&] {
        QSqlQuery setting(ledger.sqlca.database());
        return setting.exec("pragma mmap_size") && setting.next() ? setting.value(0).toLongLong() : -1;
    };
    QSqlQuery(ledger.sqlca.database()).exec("pragma mmap_size = 65536");
    const int statements = ledger.sqlca.statement_count();
    {
        const MappedReading reading(ledger.sqlca);
        EXPECT_GT(mapped(), 65536);
    }
    EXPECT_EQ(mapped(), 65536) << "the connection's own setting is back";
    EXPECT_EQ(ledger.sqlca.statement_count(), statements);
}

} // namespace
} // namespace dashboard
