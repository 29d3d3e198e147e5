/*
 * Records the statements that each sheet sends while it loads, and searches them for syntax that
 * SQL Server does not take.
 */
#include "app/capture.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"

#include <QRegularExpression>

namespace dashboard {
namespace {

/// What SQLite and PostgreSQL both accept, and SQL Server, which no test can ask, does not.
const struct {
    const char* what;
    // Matched against a statement in lower case, with single spaces and emptied literals, so a
    // pattern with a capital letter in its words would find nothing.
    const char* pattern;
} foreign_to_sql_server[] = {
    {"a foreign clause", R"(\|\||::|\b(limit|using|natural|nulls|filter|true|false)\b)"},
    {"a foreign function", R"(\b(substr|length|ceil|greatest|least)\()"},
    {"a reserved word as a name",
     R"(\b(backup|break|close|current|file|identity|key|lineno|open|percent|plan|print|public|return|rowcount|rule|save|top|view)\b)"},
    {"a tuple", R"(\([\w.]+(, ?[\w.]+)+\) (in|=))"},
    {"an order in a subquery", R"(\(select (?:[^()]|(\((?:[^()]|(?1))*\)))*order by)"},
    {"a bound value in a grouping", R"(group by (?:(?!having|order by|union)[^()]|\([^()]*\)|\((?=[^()]*:\d))*:\d)"},
};

class Dialect : public testing::TestWithParam<CatalogEntry> {};

TEST_P(Dialect, IsOneThatSqlServerSpeaks) {
    CompanyHost host;
    // Recording starts once the host is built, so that the statements that set it up are not
    // judged.
    host.record_statements();
    load_sheet(host, GetParam(), parent_order);

    // Without a statement the loop below would pass unseen.
    ASSERT_FALSE(host.recorded_statements.isEmpty());
    for (const QString& statement : host.recorded_statements) {
        // Words inside a value are no keywords: "where state = 'Open'" becomes "where state = ''",
        // which the pattern for reserved words leaves alone.
        const QString code = statement.simplified().toLower().replace(QRegularExpression("'[^']*'"), "''");
        for (const auto& [what, pattern] : foreign_to_sql_server)
            EXPECT_FALSE(code.contains(QRegularExpression(pattern))) << what << " in: " << code.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(All, Dialect, all_sheets());

} // namespace
} // namespace dashboard
