#include "app/capture.h"
#include "app/stand_in_host.h"
#include "boards/frame/classic_sheet.h"
#include "host/controls.h"
#include "tests/support/user.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"
#include "tests/system/postgres.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSqlDriver>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace dashboard {
namespace {

using namespace testing;
using namespace std::chrono_literals;

sqlite3* handle_of(const Transaction& sqlca) {
    return *static_cast<sqlite3* const*>(sqlca.database().driver()->handle().constData());
}

Decimal amount_of(const QJsonValue& text) {
    return Decimal::parse(text.toString().remove(',')).value_or(Decimal(-1));
}

/// Orders less sales, as the sales sheet and page show them. Another program's transaction adds to both alike, so the
/// difference is the same in every state that it has committed.
Decimal orders_less_sales(const Figures& figures) {
    if (figures.contains("texts/t_ordertotal"))
        return amount_of(figures["texts/t_ordertotal"]) - amount_of(figures["texts/t_saletotal"]);
    std::map<QString, QJsonValue> kpis;
    for (const QJsonValue kpi : figures["document/kpis"].toArray()) kpis[kpi["key"].toString()] = kpi["value"];
    return amount_of(kpis["orderAmount"]) - amount_of(kpis["salesAmount"]);
}

/// Each transaction of the other program: a sale and an order of 1,000 each.
constexpr char sale_and_order[] =
    "insert into main (num, type, flag, finish, mdate, total, profit, qkall, get, afterpay, beforepay) values "
    "('W-S', 'sale', '1', '1', '2024-03-15', 1000, 0, 0, 0, 0, 0), "
    "('W-O', 'order', '1', '1', '2024-03-15', 1000, 0, 0, 0, 0, 0)";

/// Another program on the SQLite file, which writes when it is asked to, waiting for a lock up to 5 s as ours does.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) {
        if (sqlite3_open(QFile::encodeName(file), &database_) != SQLITE_OK) throw std::runtime_error("cannot open");
        sqlite3_busy_timeout(database_, lock_wait_ms);
    }
    ~OtherProgram() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
        sqlite3_close(database_);
    }
    Q_DISABLE_COPY_MOVE(OtherProgram)

    /// Asks for a transaction, and waits for it for a moment: one that must wait for the load's reading comes later.
    void write_meanwhile() {
        std::unique_lock lock(mutex_);
        const int asked = ++asked_;
        changed_.notify_all();
        changed_.wait_for(lock, 20ms, [&] { return committed_ + failed_ >= asked; });
    }
    /// Waits for every transaction that was asked for; answers how many were committed.
    int committed() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 30s, [&] { return committed_ + failed_ == asked_; });
        EXPECT_EQ(failed_, 0) << "a write waited for a load longer than its busy timeout";
        return committed_;
    }

private:
    void write() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stopping_ || committed_ + failed_ < asked_; });
            if (committed_ + failed_ == asked_) return;
            lock.unlock();
            const int done = sqlite3_exec(database_, (QByteArray("begin immediate;") + sale_and_order + "; commit"),
                                          nullptr, nullptr, nullptr);
            if (done != SQLITE_OK) sqlite3_exec(database_, "rollback", nullptr, nullptr, nullptr);
            lock.lock();
            ++(done == SQLITE_OK ? committed_ : failed_);
            changed_.notify_all();
        }
    }

    sqlite3* database_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    int asked_ = 0, committed_ = 0, failed_ = 0;
    bool stopping_ = false;
    std::thread thread_{[this] { write(); }}; ///< Last: it uses all of the above.
};

/// Has the other program write before each statement that the connection runs, for as long as it lives.
class WritesBetweenStatements {
public:
    WritesBetweenStatements(Transaction& sqlca, OtherProgram& other) : handle_(handle_of(sqlca)) {
        const auto before_each = [](unsigned, void* other, void*, void*) {
            static_cast<OtherProgram*>(other)->write_meanwhile();
            return 0;
        };
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, before_each, &other);
    }
    ~WritesBetweenStatements() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(WritesBetweenStatements)

private:
    sqlite3* handle_;
};

void refresh(QWidget& sheet) {
    dynamic_cast<DashboardSheet&>(sheet).ue_refsh();
}

struct TornCase {
    const char* journal;
    const char* sheet;
};

std::ostream& operator<<(std::ostream& out, const TornCase& c) {
    return out << c.sheet << " in journal mode " << c.journal;
}

class LoadsBesideAWriter : public TestWithParam<TornCase> {};

TEST_P(LoadsBesideAWriter, ShowOneStateOfTheBooks) {
    CompanyHost host;
    host.run(QString("pragma journal_mode = ") + GetParam().journal);
    const auto sheet = load_sheet(host, *find_class(GetParam().sheet)).widget;
    const Figures first = figures_of(*sheet);
    const Decimal gap = orders_less_sales(first);
    ASSERT_GT(gap, Decimal(-1));

    OtherProgram other(host.file);
    {
        const WritesBetweenStatements writes(host.sqlca, other);
        for (int load = 1; load <= 4; ++load) {
            refresh(*sheet);
            EXPECT_EQ(orders_less_sales(figures_of(*sheet)), gap) << "load " << load;
        }
    }
    const int committed = other.committed();
    EXPECT_GT(committed, 4);
    // Once the readings have ended, the next load reads every write.
    refresh(*sheet);
    const Figures last = figures_of(*sheet);
    EXPECT_EQ(orders_less_sales(last), gap);
    EXPECT_THAT(differences(last, first), Not(IsEmpty()));
    EXPECT_THAT(host.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, LoadsBesideAWriter,
                         Values(TornCase{"delete", "w_view_sale"}, TornCase{"wal", "w_view_sale"},
                                TornCase{"delete", "w_view_sale_echarts"}, TornCase{"wal", "w_view_sale_echarts"}));

/// The stand-in host, noting its warnings instead of showing them.
class NotingHost : public StandInHost {
public:
    using StandInHost::StandInHost;

    void f_showwarn(const QString& text) override { warnings << text; }

    QStringList warnings;
};

/// Another client of the server that commits a sale and an order every few milliseconds until it is gone, or 60 s at
/// the longest.
class ServerWriter {
public:
    explicit ServerWriter(const DataSource& server)
        : thread_([this, server] {
              try {
                  Transaction other(server);
                  other.connect();
                  for (const auto end = std::chrono::steady_clock::now() + 60s;
                       !stopping_ && std::chrono::steady_clock::now() < end; ++committed_) {
                      other.begin();
                      other.execute(Sql(sale_and_order));
                      other.commit();
                      std::this_thread::sleep_for(2ms);
                  }
              } catch (const SqlError& error) {
                  ADD_FAILURE() << "the other client failed: " << error.what();
              }
          }) {}
    ~ServerWriter() {
        stopping_ = true;
        thread_.join();
    }
    Q_DISABLE_COPY_MOVE(ServerWriter)

    int committed() const { return committed_; }

private:
    std::atomic<bool> stopping_ = false;
    std::atomic<int> committed_ = 0;
    std::thread thread_; ///< Last: it uses all of the above.
};

TEST(LoadsBesideAServerWriter, ShowOneStateOfTheBooks) {
    CompanyHost company;
    Postgres server;
    server.copy_from(company.sqlca);
    Transaction sqlca(server.source());
    sqlca.connect();
    NotingHost host(sqlca, {.user = "admin", .today = company.today, .app_dir = company.gs_path});
    for (const char* name : {"w_view_sale", "w_view_sale_echarts"}) {
        SCOPED_TRACE(name);
        const auto sheet = load_sheet(host, *find_class(name)).widget;
        const Decimal gap = orders_less_sales(figures_of(*sheet));
        ASSERT_GT(gap, Decimal(-1));
        const ServerWriter other(server.source());
        for (const QDeadlineTimer started(10'000); other.committed() == 0 && !started.hasExpired();)
            std::this_thread::sleep_for(1ms);
        const int before = other.committed();
        for (int load = 1; load <= 15; ++load) {
            refresh(*sheet);
            EXPECT_EQ(orders_less_sales(figures_of(*sheet)), gap) << "load " << load;
        }
        EXPECT_GE(other.committed() - before, 3) << "it wrote while the sheet loaded";
    }
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_FALSE(sqlca.in_transaction());
}

// On a server, a statement that fails leaves its transaction good for nothing but a rollback.
TEST(LoadOnAServer, ThatFailsEndsItsReadingAndTheNextOneReadsAgain) {
    CompanyHost company;
    Postgres server;
    server.copy_from(company.sqlca);
    Transaction sqlca(server.source()), other(server.source());
    sqlca.connect();
    other.connect();
    NotingHost host(sqlca, {.user = "admin", .today = company.today, .app_dir = company.gs_path});
    const auto sheet = load_sheet(host, *find_class("w_view_sale")).widget;
    const Figures right = figures_of(*sheet);

    other.execute("alter table main_product rename to gone");
    refresh(*sheet);
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_TRUE(std::exchange(host.warnings, {}).front().startsWith("数据加载失败！"));
    EXPECT_FALSE(sqlca.in_transaction());
    other.execute("alter table gone rename to main_product");
    refresh(*sheet);
    EXPECT_THAT(differences(figures_of(*sheet), right), IsEmpty());
    EXPECT_THAT(host.warnings, IsEmpty());
}

/// An open window on a company file in a journal mode, which the user replaces or removes, and then refreshes.
class CompanyFile : public TestWithParam<const char*> {
protected:
    CompanyFile() {
        // In WAL, the log beside the file holds the last write still, of every document.
        host.run(QString("pragma journal_mode = ") + GetParam() +
                 "; update main set flag = flag || '.'; update main set flag = substr(flag, 1, length(flag) - 1)");
    }

    /// Another company, with half of the documents, whose figures the sheet would show.
    void make_other() {
        CompanyHost other;
        other.run("delete from main where rowid % 2 = 0");
        other_figures = figures_of(*load_sheet(other, sales).widget);
        other.sqlca.disconnect();
        std::filesystem::rename(other.file.toStdString(), (host.file + ".other").toStdString());
    }
    /// Moves it over the company, as a restore does.
    void restore() { std::filesystem::rename((host.file + ".other").toStdString(), host.file.toStdString()); }

    std::unique_ptr<QWidget> open() { return load_sheet(host, sales).widget; }
    void configure(QWidget& sheet, const QString& period) {
        in_dialog([&] { dynamic_cast<ClassicSheet&>(sheet).ue_config(); },
                  [&](QWidget& dialog) {
                      control<uo_xpddlb>(dialog, "ddlb_1").SelectItem(period);
                      click(dialog, "cb_4");
                  });
    }

    const CatalogEntry& sales = *find_class("w_view_sale");
    CompanyHost host;
    Figures other_figures;
};

TEST_P(CompanyFile, ReplacedIsReadAtTheNextRefreshAndTakesTheSave) {
    const auto sheet = open();
    make_other();
    ASSERT_THAT(differences(figures_of(*sheet), other_figures), Not(IsEmpty()));
    ASSERT_EQ(QFileInfo::exists(host.file + "-wal"), GetParam() == std::string("wal"));

    restore();
    refresh(*sheet);
    EXPECT_THAT(differences(figures_of(*sheet), other_figures), IsEmpty());
    EXPECT_THAT(host.warnings, IsEmpty());
    configure(*sheet, "全部");
    EXPECT_THAT(host.warnings, IsEmpty());

    // Nothing of the old company came into the new one, which has the save.
    host.sqlca.disconnect();
    host.sqlca.connect();
    EXPECT_EQ(host.sqlca.select("pragma integrity_check"), Rows{{"ok"}});
    EXPECT_EQ(host.sqlca.select("select saledate from dashpanel where userid = 'admin'"), Rows{{"全部"}});
    host.run("update dashpanel set saledate = '今年'");
    EXPECT_THAT(differences(figures_of(*open()), other_figures), IsEmpty());
}

TEST_P(CompanyFile, RemovedOrSpoiledIsNamedWithItsReasonAndShowsNoFigure) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        QString reason;
    } cases[] = {
        {"removed", [&] { QFile::remove(host.file); }, "没有这个文件"},
        {"random bytes moved over it",
         [&] {
             QFile bytes(host.file + ".random");
             ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
             for (int i = 0; i < 4096; ++i) bytes.putChar(char(QRandomGenerator::global()->bounded(256)));
             bytes.close();
             std::filesystem::rename((host.file + ".random").toStdString(), host.file.toStdString());
         },
         "这不是 SQLite 数据库"},
        {"an empty file moved over it",
         [&] {
             ASSERT_TRUE(QFile(host.file + ".empty").open(QIODevice::WriteOnly));
             std::filesystem::rename((host.file + ".empty").toStdString(), host.file.toStdString());
         },
         "这是空文件，不是 SQLite 数据库"},
    };
    const auto sheet = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_THAT(shown_figures(figures_of(*sheet)), Not(IsEmpty()));
        c.spoil();
        refresh(*sheet);
        const QString said = "无法打开 " + host.file + "：" + c.reason;
        EXPECT_THAT(std::exchange(host.warnings, {}), ElementsAre("数据加载失败！\n" + said));
        EXPECT_THAT(shown_figures(figures_of(*sheet)), IsEmpty());
        configure(*sheet, "全部");
        EXPECT_THAT(std::exchange(host.warnings, {}),
                    ElementsAre("数据加载失败！\n" + said, "保存失败！\n未能读取已保存的设置：" + said));
        EXPECT_EQ(QFileInfo::exists(host.file), c.reason != "没有这个文件") << "no file is made where none is";

        // Put back, it is read again at the next refresh.
        make_other();
        restore();
        refresh(*sheet);
        EXPECT_THAT(differences(figures_of(*sheet), other_figures), IsEmpty());
        EXPECT_THAT(host.warnings, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Journal, CompanyFile, Values("delete", "wal"));

} // namespace
} // namespace dashboard
