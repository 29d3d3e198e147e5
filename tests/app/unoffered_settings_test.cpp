/*
 * Checks how the dashboard sheets treat a stored setting that differs from what their settings
 * dialogs write. Each case puts one value into one column, opens the sheet on a fresh host and
 * turns it into text, so two values count as equal when their dumps are equal. Unoffered values
 * have to look like null and leave one note, offered ones leave no note, and padded ones look like
 * the bare value. `Board` ties a sheet to its ledger and date, so that one loop can run over
 * different sheet classes.
 */
#include "app/dump.h"
#include "boards/executive/w_view_boss.h"
#include "boards/production/w_view_make.h"
#include "boards/sales/w_view_sale.h"
#include "boards/warehouse/w_view_store.h"
#include "tests/support/printers.h"
#include "tests/support/production_ledger.h"
#include "tests/support/test_host.h"
#include "tests/support/trade_ledger.h"
#include "tests/support/warehouse_ledger.h"

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using Open = std::function<std::unique_ptr<QWidget>(TestHost&)>;

// Hides the sheet's class behind one function type, so that a `Board` can hold any of the four
// sheets. Nothing is opened until the function is called with a host.
template <typename Sheet>
Open sheet() {
    return [](TestHost& host) -> std::unique_ptr<QWidget> { return host.open<Sheet>(); };
}

/// A sheet on its ledger, where the user's row holds nothing but what a case stores in one column.
struct Board {
    const char* name;
    const char* ledger;
    Open open;
    QDate today;
};

const Board sales{"w_view_sale", trade_ledger, sheet<w_view_sale>(), {2024, 3, 15}};
const Board executive{"w_view_boss", trade_ledger, sheet<w_view_boss>(), {2024, 3, 15}};
const Board warehouse{"w_view_store", warehouse_ledger, sheet<w_view_store>(), {2024, 3, 15}};
// Before the 10th, when a missing period is the last 30 days.
const Board production{"w_view_make", production_ledger, sheet<w_view_make>(), {2024, 3, 2}};

/// What the sheet shows with `value`, an SQL literal, in `column`; the notes of its load in `notes`.
QString shown(const Board& board, const QString& column, const QString& value, QStringList* notes = nullptr) {
    // A host for each call keeps the notes and rows of one value out of the next. It is declared
    // before the sheet, so the sheet is destroyed first.
    TestHost host;
    host.today = board.today;
    host.run(board.ledger);
    // The value is pasted in as SQL, so a case can pass a number, a quoted text, `null` or an
    // expression with `||`. Columns not named here fall to the table's defaults.
    host.run("delete from dashpanel; insert into dashpanel (userid, " + column + ") values ('admin', " + value + ")");
    const std::unique_ptr<QWidget> sheet = board.open(host);
    EXPECT_THAT(host.warnings, testing::IsEmpty()) << board.name;
    if (notes) *notes = host.notes;
    return dump_of(*sheet, 0, 0);
}

/// A value of a column of a board.
struct Stored {
    // A reference, so it has to name one of the boards above, which outlive every case; a
    // temporary would dangle.
    const Board& board;
    const char* column;
    const char* value;
};

TEST(UnofferedSettings, AreTakenAsNoneAndNoted) {
    // Mostly near misses of real values. SQL doubles a quote inside a literal, so `'今年'' '` stores
    // 今年, a quote and a space.
    const struct {
        const Board& board;
        const char* column;
        std::vector<const char*> values;
    } cases[] = {
        {sales, "saledate", {"'xyz'", "' 今年'", "'今年\t'", "'今年'' '", "'本年'", "7"}},
        {sales, "buypercent", {"'y'", "'YES'", "'1'", "1"}},
        {sales, "makeplan", {"'y'", "'是'"}},
        {sales, "planwf", {"'Yes'", "'true'"}},
        {executive, "bossdate", {"'按季'", "'今年'", "'xyz'", "' 按年'"}},
        {executive, "saletarget", {"'abc'", "'200 万'"}},
        {executive, "profittarget", {"'一千'"}},
        {executive, "buytarget", {"'x'"}},
        {warehouse, "storedate", {"'xyz'", "'全部 年'", "'\n本月'"}},
        {production, "makedate", {"'xyz'", "'本月。'", "0"}},
    };
    for (const auto& [board, column, values] : cases) {
        const QString missing = shown(board, column, "null");
        for (const char* value : values) {
            QStringList notes;
            EXPECT_EQ(shown(board, column, value, &notes), missing) << board.name << ' ' << column << ' ' << value;
            // Stops the test here if there is no note, since `notes[0]` is read next.
            ASSERT_EQ(notes.size(), 1) << board.name << ' ' << column << ' ' << value;
            EXPECT_THAT(
                notes[0].toStdString(),
                testing::StartsWith(QString("the %1 of user \"admin\" in dashpanel is ").arg(column).toStdString()));
        }
    }
}

TEST(UnofferedSettings, NameTheValueOnOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"'xyz'",
         R"(the saledate of user "admin" in dashpanel is "xyz", which no settings dialog writes; it is taken as none)"},
        {"'\"今年\"'",
         R"(the saledate of user "admin" in dashpanel is "\"今年\"", which no settings dialog writes; it is taken as none)"},
        {"'本月' || char(10) || '\\'",
         R"(the saledate of user "admin" in dashpanel is "本月\u000a\\", which no settings dialog writes; it is taken as none)"},
    };
    for (const auto& [value, note] : cases) {
        QStringList notes;
        shown(sales, "saledate", value, &notes);
        EXPECT_THAT(notes, testing::ElementsAre(note)) << value;
    }
}

TEST(UnofferedSettings, OfferedValuesAndNoneAreNotNoted) {
    const Stored cases[] = {
        {sales, "saledate", "''"},          {sales, "saledate", "'全部'"},
        {sales, "buypercent", "'N'"},       {executive, "bossdate", "''"},
        {executive, "saletarget", "0"},     {executive, "saletarget", "999999999"},
        {executive, "saletarget", "200.0"}, {executive, "saletarget", "12.5"},
        {executive, "profittarget", "-1"},  {warehouse, "storesort", "'无此类'"},
        {production, "makedate", "'今天'"},
    };
    for (const auto& [board, column, value] : cases) {
        QStringList notes;
        shown(board, column, value, &notes);
        EXPECT_THAT(notes, testing::IsEmpty()) << board.name << ' ' << column << ' ' << value;
    }
}

TEST(PaddedSettings, AreTheValuesThatTheyPad) {
    const Stored cases[] = {
        {sales, "saledate", "'今年'"},      {sales, "buypercent", "'Y'"},       {executive, "bossdate", "'按月'"},
        {executive, "saletarget", "'1'"},   {warehouse, "storedate", "'全部'"}, {warehouse, "storesort", "'五金;空;'"},
        {production, "makedate", "'今天'"},
    };
    for (const auto& [board, column, value] : cases) {
        QStringList notes;
        // Cuts the closing quote and puts it back after six spaces: `'今年'` becomes `'今年      '`.
        // Only trailing spaces are forgiven; the first test rejects a leading space and a trailing
        // tab.
        const QString padded = QString(value).chopped(1) + "      '";
        EXPECT_EQ(shown(board, column, padded, &notes), shown(board, column, value)) << board.name << ' ' << column;
        EXPECT_THAT(notes, testing::IsEmpty()) << board.name << ' ' << column;
    }
}

} // namespace
} // namespace dashboard
