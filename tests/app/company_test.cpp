/*
 * Tests the sample company's database file: what its books contain, when it is written anew, and
 * what survives a full disk, an empty file or several programs starting at once. Most tests call
 * refresh_sample_company() with a chosen day and then put questions to the file through ask(). A
 * question opens a connection of its own, so it sees what is on disk at that moment. The day is
 * passed in, so the contents do not hang on the clock.
 */
#include "app/sample/company.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "tests/support/files.h"
#include "tests/support/mounts.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cerrno>
#include <future>

namespace dashboard {
namespace {

using namespace testing;

// The folder is declared before the file, whose path is made from it. That path goes through a
// subfolder that does not exist at first, so writing the company has to create it.
class SampleCompany : public testing::Test {
protected:
    QString ask(const QString& query) { return ask_of(file, query); }
    // Answers the first column of the first row as text. A query without a row fails the test and
    // gives an empty string, which is why the updates and deletes below end in "returning 1". The
    // query is declared after the transaction and so is destroyed before its connection.
    QString ask_of(const QString& company, const QString& query) {
        Transaction sqlca({.name = company});
        sqlca.connect();
        QSqlQuery answer(query, sqlca.database());
        EXPECT_TRUE(answer.next()) << query.toStdString();
        return answer.value(0).toString();
    }

    QTemporaryDir folder;
    const QString file = folder.filePath("not yet there/company.db");
    const QDate today{2026, 3, 15};
};

TEST_F(SampleCompany, HasSomeOfEverythingEvenOnTheFirstDayOfAYear) {
    // Each entry is what follows "select count(*) from"; $today gives way to the quoted date.
    const char* const sources[] = {
        "main where type = 'order' and finish = '0' and mdate = $today",
        "main where type = 'sale' and qkall > 0 and get > 0 and profit > 0 and mdate = $today",
        "main where type = 'sale' and mdate = date($today, '-1 year')",
        "main where type = 'buyin' and mdate = $today",
        "main where type = 'kcout' and mdate = $today",
        "main where type = 'kcin' and mdate = $today",
        "main join main_product using (num) join supplier on s_id = customer where type = 'buy' and p_outed < p_qty",
        "material_plan join material_plan_product using (num) where finish = '0' and p_outed < p_qty",
        "material_plan_product where p_outed > p_qty",
        "product_plan join product_plan_product using (num) where finish = '0' and p_outed > 0 and mdate = $today",
        "make_task where finish = '1' and mdate = $today",
        "make_task where finish = '0' and p_enddate < $today",
        "make_task join make_task_workstage using (num) where numprt = 'ZP-0001' and sort = 10",
        "workjob where badqty > 0 and mdate = $today",
        "castinout where mdate = $today",
        "customer_come, supplier_come where c_date = $today and s_date = $today",
        "product_store where p_qty <= p_lowqty",
        "product_store where p_id not in (select p_id from main_product)",
    };
    // On 1 January the year has a single day so far, and 31 December 2028 is day 366 of a leap
    // year. The second date also finds the file of the first and must bring it forward.
    for (const QDate date : {QDate(2027, 1, 1), QDate(2028, 12, 31)}) {
        refresh_sample_company(file, date);
        EXPECT_EQ(ask("select max(mdate) from main"), date_text(date));
        // The loop variable is a new QString each time, so the placeholder is still there for the
        // second date.
        for (QString source : sources) {
            source.replace("$today", "'" + date_text(date) + "'");
            EXPECT_NE(ask("select count(*) from " + source), "0") << source.toStdString();
        }
    }
}

TEST_F(SampleCompany, HasTheSizeAskedForAndIsTheSameEachTime) {
    const auto written = [&] {
        write_company(file, today, {.days = 40, .documents = 5000});
        return read_file(file).value();
    };
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole databases.
    EXPECT_TRUE(written() == written());
    EXPECT_EQ(ask("select count(distinct num) from main"), "5000");
    // Three product lines for each of the 5000 documents.
    EXPECT_EQ(ask("select count(*) from main_product"), "15000");
}

TEST_F(SampleCompany, IsRewrittenOnceADayAndKeepsTheSettings) {
    refresh_sample_company(file, today);
    ask("update dashpanel set saledate = '本月' returning 1");
    // The emptied table serves as a marker: it stays empty while the file is left alone, and has
    // its row again once the company is rewritten.
    ask("delete from config returning 1");

    refresh_sample_company(file, today);
    EXPECT_EQ(ask("select count(*) from config"), "0");

    refresh_sample_company(file, today.addDays(1));
    EXPECT_EQ(ask("select count(*) from config"), "1");
    // group_concat joins the rows, so this shows both that the chosen value was kept and that no
    // second row was added.
    EXPECT_EQ(ask("select group_concat(userid || saledate) from dashpanel"), "admin本月");
}

/// As a kill or a full disk might leave it, or a user who made the file by hand.
TEST_F(SampleCompany, IsWrittenWholeOverAnEmptyFile) {
    // Nothing has made the subfolder yet, so the test must do so before it can put a file there.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    put_file(file, {});
    refresh_sample_company(file, today);
    EXPECT_EQ(ask("select max(mdate) from main"), date_text(today));
    EXPECT_EQ(ask("select group_concat(userid || saledate) from dashpanel"), "admin今年");
}

/// Each start puts its own books in place, of its own day, or brings another's there to its day; none replaces a file
/// that another start has put there, which may be open already.
TEST_F(SampleCompany, IsMadeOnceByProgramsThatStartTogether) {
    const QStringList days{date_text(today), date_text(today.addDays(1)), date_text(today.addDays(2))};
    struct Read {
        QString whole, day;
        ino_t file = 0;
    };
    // The inode tells whether the path still leads to the same file; one moved into its place has
    // another number, even with equal contents. Zero means that the file could not be examined.
    const auto inode = [&] {
        struct stat status {};
        return stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino : 0;
    };
    std::future<Read> starts[3];
    for (int start = 0; start < 3; ++start) {
        // Without launch::async the calls might be put off until get() and run one after another.
        // The day is copied, because the loop variable changes while the threads run.
        starts[start] = std::async(std::launch::async, [&, day = days[start]] {
            refresh_sample_company(file, date_of(day));
            // Braces evaluate from left to right, so the inode is taken after both queries.
            return Read{ask("pragma integrity_check"), ask("select max(mdate) from main"), inode()};
        });
    }
    for (auto& start : starts) {
        const Read read = start.get();
        EXPECT_EQ(read.whole, "ok");
        EXPECT_TRUE(days.contains(read.day)) << read.day.toStdString();
        EXPECT_EQ(read.file, inode()) << "the file that it read was replaced";
    }
    EXPECT_EQ(ask("pragma integrity_check"), "ok");
    // Which start comes last is open, so any of the three days will do.
    EXPECT_TRUE(days.contains(ask("select max(mdate) from main")));
    // Two starts that both added their documents would give a multiple of this number.
    EXPECT_EQ(ask("select count(*) from main"), QString::number(CompanySize{}.documents));
    EXPECT_EQ(ask("select count(*) from dashpanel"), "1");
}

TEST_F(SampleCompany, SaysWhenItCannotBeWritten) {
    // The path is that of a folder, which SQLite cannot open as a database.
    EXPECT_THROW(refresh_sample_company(folder.path(), today), SqlError);
}

/// SQLite's own words, "database or disk is full", would blame the database.
TEST_F(SampleCompany, SaysThatTheDiskIsFullAndKeepsTheEarlierBooks) {
    refresh_sample_company(file, today);
    const qint64 size = QFileInfo(file).size();
    // Room for the copied company and 64 KiB more, which the next day's rewriting has to exceed.
    const SmallDisk disk(size + 64 * 1024);
    const QString small = disk.filePath("company.db");
    ASSERT_TRUE(QFile::copy(file, small));

    EXPECT_THAT([&] { refresh_sample_company(small, today.addDays(1)); },
                ThrowsMessage<SqlError>(Eq(system_reason(ENOSPC).toStdString())));
    EXPECT_EQ(ask_of(small, "select max(mdate) from main"), date_text(today));
    EXPECT_EQ(ask_of(small, "pragma integrity_check"), "ok");
}

/// What killed writes of the company left beside it goes at the next start, which has nothing to write; an earlier
/// version's whole copy only once it is an hour old.
TEST_F(SampleCompany, RemovesWhatKilledWritesLeftBesideIt) {
    const QDateTime now = QDateTime::currentDateTime();
    // A .part file goes at any age if it bears the company's name. After .new- there must be
    // exactly eight lower-case hexadecimal digits: capitals, seven digits, a further letter or
    // another name in front keep the file, however old. Of the two that match, the one of 61
    // minutes goes and the one of 50 stays.
    const struct {
        const char* name;
        int minutes_old;
        bool stays;
    } files[] = {
        {".company.db.dashboard-k3x9q2.part", 0, false},
        {"company.db.new-0f3a9c21", 61, false},
        {"company.db.new-0f3a9c22", 50, true},
        {"company.db.new-0F3A9C21", 61, true},
        {"company.db.new-0f3a9c2", 61, true},
        {"company.db.new-0f3a9c21x", 61, true},
        {"xcompany.db.new-0f3a9c21", 61, true},
        {"other.db.new-0f3a9c21", 61, true},
        {".other.db.dashboard-k3x9q2.part", 0, true},
        {"company.db.k3x9q2.part", 61, true},
    };
    // The company is written first, so that the second call, for the same day, has only the
    // leftovers to deal with.
    refresh_sample_company(file, today);
    const QDir data = QFileInfo(file).absoluteDir();
    for (const auto& left : files) {
        put_file(data.filePath(left.name), "left");
        // The time is set after the contents, since writing would set it to now.
        ASSERT_TRUE(set_written_time(data.filePath(left.name), now.addSecs(-60 * left.minutes_old)));
    }
    refresh_sample_company(file, today);
    for (const auto& left : files) EXPECT_EQ(QFile::exists(data.filePath(left.name)), left.stays) << left.name;
}

} // namespace
} // namespace dashboard
