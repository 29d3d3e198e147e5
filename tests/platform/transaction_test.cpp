/*
 * Runs a Transaction against a real SQLite file that Ledger makes anew for each test, and checks
 * its results, exact sums, reconnecting, waiting for locks and memory mapping. SQLite's locks
 * stand between connections, so the tests of waiting have PassingLock open a second connection on
 * a thread of its own. Its constructor returns only once the lock is taken, so the statement under
 * test cannot run ahead of it.
 */
#include "tests/support/ledger.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <future>
#include <thread>

namespace dashboard {
namespace {

using namespace std::chrono_literals;

/// Another program that takes a lock on the file with `statements`, and lets go by itself about a second later: well
/// within the wait of a statement, and long after one that does not wait has failed.
class PassingLock {
public:
    PassingLock(const QString& file, const char* statements) {
        std::promise<std::string> taken;
        std::future<std::string> failure = taken.get_future();
        holder_ = std::thread([this, &taken, name = file.toUtf8(), statements] {
            sqlite3* other = nullptr;
            // Without the flag to create, a wrong path is a failure here, not a new empty database
            // that nobody else has locked.
            const bool holds = sqlite3_open_v2(name, &other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                               sqlite3_exec(other, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
            // Set before the constructor is woken, so that held() is true from the moment a test
            // can ask.
            held_ = holds;
            taken.set_value(holds ? "" : sqlite3_errmsg(other));
            if (holds) std::this_thread::sleep_for(1s);
            // Cleared before the close that frees the lock. The other way round, a statement that
            // had waited could end while held() still said true.
            held_ = false;
            sqlite3_close_v2(other); // rolls back
        });
        if (const std::string reason = failure.get(); !reason.empty()) {
            // A constructor that throws gets no destructor call, and destroying a thread that was
            // not joined ends the process.
            holder_.join();
            throw std::runtime_error("the other program took no lock: " + reason);
        }
    }
    ~PassingLock() { holder_.join(); }
    Q_DISABLE_COPY_MOVE(PassingLock)

    /// False once the other program has let go; what waited for the lock ends only after that.
    bool held() const { return held_; }

private:
    std::atomic<bool> held_ = false;
    std::thread holder_;
};

TEST(Transaction, TellsRowsNoRowAndFailureApart) {
    Ledger ledger;
    // The quote and dashes in the first name would break a statement that had the value pasted
    // into it. A null QString is stored as empty text, and only std::nullopt as NULL, which the
    // next check tells apart.
    ledger.sqlca.execute({"insert into config values (?, ?), (?, ?)", "'; --", QString(), "b", std::nullopt});
    EXPECT_EQ(ledger.sqlca.select({"select setting from config where name in (?)", QStringList{"'; --", "b"}}),
              (Rows{{""}, {Value()}}));
    // An empty list still has to make a valid statement, one that matches no row.
    EXPECT_EQ(ledger.sqlca.select({"select setting from config where name in (?)", QStringList()}), Rows());
    EXPECT_THROW(ledger.sqlca.select("select 1 from nowhere"), SqlError);
}

TEST(Transaction, SumsAndComparesExactly) {
    Ledger ledger;
    // Added as doubles, 5000 times 0.1 drifts away from 500, and 999999999999.999999 has 18
    // digits, more than a double keeps. The group with only a null sums to null, which sorts last
    // when descending.
    ledger.run(R"(with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000)
                  insert into main (type, total) select 'a', 0.1 from n;
                  insert into main (type, total) values ('b', 999999999999), ('b', 0.999999), ('c', null))");
    EXPECT_EQ(ledger.sqlca.select({"select sum(total) from main group by type order by ?", descending("sum(total)")}),
              (Rows{{999999999999.999999_dec}, {500}, {Value()}}));

    const auto is_below = [&](const Sql& a, const Sql& b) {
        return !ledger.sqlca.select({"select 1 where ?", below(a, b)}).empty();
    };
    // In doubles 0.1 + 0.7 is 0.7999999999999999, which a plain comparison would call below 0.8.
    EXPECT_FALSE(is_below("0.1 + 0.7", "0.8"));
    EXPECT_TRUE(is_below("0.1 + 0.7", "0.800001"));
    // Near 9000000000 doubles lie about 0.000002 apart, so a sum may be off by such a step and
    // must still count as equal, while a real difference of 0.001 must not.
    EXPECT_FALSE(is_below("9000000000.3 + 0.3", "9000000000.6"));
    EXPECT_TRUE(is_below("9000000000.3", "9000000000.301"));
}

TEST(Transaction, ConnectsAgainButNeverCreatesAFile) {
    Ledger ledger;
    ledger.sqlca.disconnect();
    // A probe only reports the lost connection; it is the keep-alive that connects again.
    EXPECT_FALSE(ledger.sqlca.probe());
    EXPECT_TRUE(ledger.sqlca.keep_alive());
    EXPECT_TRUE(ledger.sqlca.probe());

    const QString missing = ledger.folder.filePath("missing.db");
    EXPECT_THROW(Transaction({.name = missing}).connect(), SqlError);
    EXPECT_FALSE(QFile::exists(missing));
}

// The keep-alive runs on the user-interface thread, where a wait would freeze the window.
TEST(Transaction, KeepsAliveUnderAnotherProgramsLockWithoutLosingTheConnection) {
    for (const bool has_config : {true, false}) {
        SCOPED_TRACE(has_config ? "the probe is answered locked" : "the probe fails, and it connects again");
        Ledger ledger;
        if (!has_config) ledger.run("drop table config");
        const PassingLock lock(ledger.file, "begin exclusive");
        EXPECT_TRUE(ledger.sqlca.keep_alive()) << "the database is there";
        // Still held means that the call came back within the second for which the lock lasts.
        EXPECT_TRUE(lock.held()) << "waited for the lock";
        EXPECT_TRUE(ledger.sqlca.database().isOpen());
        // This statement does wait until the lock goes, and then counts the empty table.
        EXPECT_EQ(ledger.sqlca.select("select count(1) from main"), (Rows{{0}}));
    }
}

TEST(Transaction, WaitsForAnotherProgramsLockAsEveryStatementDoes) {
    Ledger ledger;
    Transaction& sqlca = ledger.sqlca;
    // Expects an empty table, so the one case that leaves a row in it has to come last.
    const auto count = [&] { EXPECT_EQ(sqlca.select("select count(1) from config"), (Rows{{0}})); };
    const struct {
        const char* name;
        const char* lock;
        std::function<void()> work;
    } cases[] = {
        {"after a probe", "begin exclusive",
         [&] {
             sqlca.probe();
             count();
         }},
        {"after connecting again", "begin exclusive",
         [&] {
             sqlca.disconnect();
             sqlca.keep_alive();
             count();
         }},
        // The save of a settings dialog.
        {"a write beside another program's write", "begin immediate; insert into config values ('theirs', '')",
         [&] {
             // "begin immediate" lets others read but not write. SQLite does not wait when a
             // transaction that has already read asks for a write lock held elsewhere, so the
             // reading before the insert is what puts this to the test.
             sqlca.begin();
             sqlca.select_row("select count(1) from config");
             sqlca.execute("insert into config values ('ours', '')");
             sqlca.commit();
             // The other program's row went with its rollback, so only this one is left.
             EXPECT_EQ(sqlca.select("select name from config"), (Rows{{"ours"}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PassingLock lock(ledger.file, c.lock);
        try {
            c.work();
        } catch (const SqlError& error) {
            ADD_FAILURE() << error.what();
            // The cases share one connection, and the next must not start inside a transaction
            // that this one left open.
            sqlca.rollback();
        }
    }
}

// In a file written ahead of its log, a transaction that read before another program wrote may not write.
TEST(Transaction, TakesAnOutdatedReadingForALock) {
    Ledger ledger;
    ledger.run("pragma journal_mode = wal");
    Transaction other_program({.name = ledger.file});
    other_program.connect();
    // A deferred transaction fixes its view of the file at its first read, not at "begin". The
    // other program's insert then makes that view outdated, and no wait could mend it: only a
    // rollback and a new start can.
    ledger.sqlca.execute("begin deferred");
    ledger.sqlca.select("select count(1) from config");
    other_program.execute("insert into config values ('theirs', '')");
    EXPECT_THROW(ledger.sqlca.execute("insert into config values ('ours', '')"), DatabaseLocked);
    ledger.sqlca.rollback();
}

TEST(Transaction, MapsTheFileOnlyWhileAskedAndCountsNoStatementForIt) {
    Ledger ledger;
    const auto mapped = [&] {
        QSqlQuery setting(ledger.sqlca.database());
        return setting.exec("pragma mmap_size") && setting.next() ? setting.value(0).toLongLong() : -1;
    };
    // A setting other than 0 shows whether the earlier value is restored or mapping is merely
    // switched off.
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
