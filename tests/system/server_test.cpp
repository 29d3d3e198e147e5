#include "app/stand_in_host.h"
#include "boards/frame/classic_sheet.h"
#include "platform/text.h"
#include "tests/support/page.h"
#include "tests/support/user.h"
#include "tests/support/x_server.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"
#include "tests/system/postgres.h"
#include "tests/system/program.h"
#include "tests/system/slow_link.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTest>

#include <csignal>
#include <future>

namespace dashboard {
namespace {

using namespace testing;

/// Leaves nulls in every column of the books, and signs in the names that SQL or JSON might trip over.
void neglect(Ledger& ledger) {
    ledger.run(R"(update main set customer = customer || ' ''甲'' "%_\?;' where rowid % 3 = 0;
                  update main_product set p_name = '#45' || p_name || '<b>' where rowid % 3 = 0;
                  update dashpanel set saledate = '全部', bossdate = '按月', storedate = '最近30天', makedate = '全部')");
    const QSqlDatabase database = ledger.sqlca.database();
    for (const QString& table : database.tables()) {
        if (table == "dashpanel") continue;
        const QSqlRecord columns = database.record(table);
        for (int i = 0; i < columns.count(); ++i)
            ledger.run(
                QString("update %1 set %2 = null where rowid % 23 = %3").arg(table, columns.fieldName(i)).arg(i));
    }
}

/// A list, or an object of lists, with its rows as sorted texts.
QJsonValue without_order(const QJsonValue& lists) {
    if (lists.isObject()) {
        QJsonObject members = lists.toObject();
        for (QJsonValueRef member : members) member = without_order(member);
        return members;
    }
    QStringList rows;
    for (const QJsonValue row : lists.toArray()) rows << QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact);
    rows.sort();
    return QJsonArray::fromStringList(rows);
}

/// Some lists have no order of their own, and take the database's.
Figures comparable(const QString& sheet, const QJsonObject& dump) {
    Figures figures = figures_of(dump);
    for (const QString& name : figures.keys()) {
        const bool unordered = name.startsWith("lists/") ? name != "lists/dw_order"
                                                         : name == "document/tables" && sheet.startsWith("w_view_make");
        if (unordered) figures[name] = without_order(figures[name]);
    }
    return figures;
}

using namespace std::chrono_literals;

/// Another client that holds a lock on the server in an open transaction until it is gone, or 30 s at the longest: a
/// statement that waits for the lock without end ends only then, and succeeds.
class ServerLock {
public:
    ServerLock(const DataSource& server, const Sql& statement) {
        std::promise<std::string> taken;
        std::future<std::string> failure = taken.get_future();
        holder_ = std::thread([this, &taken, server, statement] {
            Transaction other(server);
            try {
                other.connect();
                other.begin();
                other.execute(statement);
            } catch (const SqlError& error) {
                return taken.set_value(error.what());
            }
            taken.set_value("");
            std::unique_lock lock(mutex_);
            gone_.wait_for(lock, 30s, [this] { return going_; });
            other.rollback();
        });
        if (const std::string reason = failure.get(); !reason.empty()) {
            holder_.join();
            throw std::runtime_error("the other client took no lock: " + reason);
        }
    }
    ~ServerLock() {
        {
            const std::scoped_lock lock(mutex_);
            going_ = true;
        }
        gone_.notify_one();
        holder_.join();
    }
    Q_DISABLE_COPY_MOVE(ServerLock)

private:
    std::mutex mutex_;
    std::condition_variable gone_;
    bool going_ = false;
    std::thread holder_;
};

class Server : public Test {
protected:
    Server() { server.copy_from(company.sqlca); }

    Program::Outcome dump_over_odbc(const QStringList& arguments, const QString& password) {
        program.environment.insert("DASHBOARDS_DB_PASSWORD", password);
        return program.dump(arguments + QStringList{"--odbc", server.source().name});
    }

    CompanyHost company;
    Postgres server;
    Program program;
};

class SheetOnServer : public Server, public WithParamInterface<CatalogEntry> {
protected:
    void compare_figures() {
        const auto on_file = program.dump(arguments + QStringList{"--database", company.file});
        const auto on_server = dump_over_odbc(arguments, server.source().password);
        ASSERT_THAT(on_file.errors + on_server.errors, IsEmpty());
        ASSERT_THAT(figures_of(on_file.dump), Not(IsEmpty()));
        EXPECT_THAT(differences(comparable(GetParam().name, on_file.dump), comparable(GetParam().name, on_server.dump)),
                    IsEmpty());
    }

    const QStringList arguments = QStringList{"--open", GetParam().name, "--today", date_text(company.today)} +
                                  (GetParam().takes_parent() ? QStringList{"--parent", parent_order} : QStringList());
};

TEST_P(SheetOnServer, ShowsTheSameFiguresAsOnSqlite) {
    compare_figures();

    SCOPED_TRACE("with nulls and odd names");
    neglect(company);
    server.copy_from(company.sqlca);
    compare_figures();

    SCOPED_TRACE("with the columns of other tables");
    share_all_columns(company);
    server.copy_from(company.sqlca);
    compare_figures();
}

INSTANTIATE_TEST_SUITE_P(All, SheetOnServer, all_sheets());

// As a maintenance job or a long transaction of the ERP holds them.
TEST_F(Server, WaitsForALockAsLongAsOnSqliteThenSaysWhy) {
    for (const Sql& statement :
         {Sql("lock table main in access exclusive mode"), Sql("lock table dashpanel in access exclusive mode")}) {
        SCOPED_TRACE(statement.text().toStdString());
        const ServerLock lock(server.source(), statement);
        const auto outcome = dump_over_odbc({"--open", "w_view_boss"}, server.source().password);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors.join('\n').toStdString(), HasSubstr("lock timeout"));
    }
}

/// The server as a client reaches it over `link`.
DataSource through(const SlowLink& link, DataSource server) {
    static const QRegularExpression port(";Port=[0-9]+;");
    server.name.replace(port, QString(";Port=%1;").arg(link.port()));
    return server;
}

std::uint16_t port_number(const DataSource& server) {
    return server.name.section(";Port=", 1).section(';', 0, 0).toUShort();
}

TEST_F(Server, RefusesAWrongPasswordWithoutPrintingIt) {
    const auto outcome = dump_over_odbc({}, "open-sesame");
    EXPECT_EQ(outcome.status, 2);
    ASSERT_THAT(outcome.errors, SizeIs(1));
    EXPECT_THAT(outcome.errors[0].toStdString(), AllOf(HasSubstr("authentication failed"), Not(HasSubstr("sesame"))));
}

/// What the database said when `action` failed.
std::string reason_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const SqlError& error) {
        return error.what();
    }
    return "no failure";
}

/// How long `action` took.
std::chrono::milliseconds time_of(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

/// Makes every statement that reads `table` take the server `seconds` more, as on a very large company.
void slow_down(Transaction& owner, const QString& table, double seconds) {
    QSqlQuery statement(owner.database());
    ASSERT_TRUE(statement.exec("alter table " + table + " rename to " + table + "_rows"));
    ASSERT_TRUE(
        statement.exec(QString("create view %1 as select * from %1_rows where (select count(1) from pg_sleep(%2)) = 1")
                           .arg(table)
                           .arg(seconds)));
}

/// Statements of other connections that the server is working on.
int statements_at_work(Transaction& onlooker) {
    return int(onlooker
                   .select_row("select count(1) from pg_stat_activity where state = 'active' and pid <> "
                               "pg_backend_pid() and backend_type = 'client backend'")[0]
                   .or_zero()
                   .to_int64());
}

/// Waits up to `longest` for the server to have no statement of another connection at work; false if it still has.
bool ends_them_within(Transaction& onlooker, std::chrono::milliseconds longest) {
    const auto end = std::chrono::steady_clock::now() + longest;
    while (statements_at_work(onlooker) > 0)
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::sleep_for(100ms);
    return true;
}

// Each wait for a server that has stopped is bounded by itself, and no shorter wait takes a longer one's time.
TEST_F(Server, WaitsForAStoppedServerOnlyAsLongAsEachBound) {
    const auto connected = [&](const DataSource& source) {
        auto sqlca = std::make_unique<Transaction>(source);
        sqlca->connect();
        return sqlca;
    };
    const auto probed = connected(server.source());
    const auto kept_alive = connected(server.source());
    const auto asked = connected(server.source());
    const auto fetched = connected(server.source());
    {
        const Postgres::Stopped stopped(server, 30s);
        EXPECT_THAT(time_of([&] { EXPECT_FALSE(probed->probe()); }), AllOf(Ge(900ms), Le(2500ms)));
        EXPECT_FALSE(probed->answered());
        EXPECT_THAT(time_of([&] { EXPECT_FALSE(kept_alive->keep_alive()); }), AllOf(Ge(900ms), Le(2500ms)))
            << "connected again, and waited for the login";
        EXPECT_FALSE(kept_alive->answered());
        EXPECT_THAT(time_of([&] {
                        EXPECT_THAT(reason_of([&] { asked->select("select 1"); }),
                                    HasSubstr("did not answer within 5 s"));
                    }),
                    AllOf(Ge(5s), Le(8500ms)));
        EXPECT_FALSE(asked->answered());
        EXPECT_TRUE(stopped.still()) << "waited for the server";
    }
    for (Transaction* sqlca : {probed.get(), kept_alive.get(), asked.get()}) {
        sqlca->disconnect();
        sqlca->connect();
        EXPECT_TRUE(sqlca->answered());
        EXPECT_EQ(sqlca->select("select 1"), (Rows{{1}}));
    }
}

// The question whether the server still answers takes two round trips, longer than a probe waits over this link.
TEST_F(Server, WaitsForAServerAtWorkOverADistantLink) {
    const SlowLink link(port_number(server.source()), 300ms, 2min);
    Transaction sqlca{through(link, server.source())};
    sqlca.connect();
    EXPECT_EQ(sqlca.select("select count(1) from pg_sleep(6.5)"), (Rows{{1}}));
    EXPECT_TRUE(sqlca.answered());
}

// A network that has gone silent hides the server as a stopped one does; once it carries again, the server hears that
// the statement was given up.
TEST_F(Server, GivesUpAStatementOverANetworkThatHasGoneSilent) {
    SlowLink link(port_number(server.source()), 0ms, 2min);
    Transaction sqlca{through(link, server.source())};
    sqlca.connect();
    Transaction onlooker{server.source()};
    onlooker.connect();
    std::optional<SlowLink::Silence> silence;
    std::thread silencer([&] {
        std::this_thread::sleep_for(1s); // while the server works on the statement
        silence.emplace(link);
    });
    EXPECT_THAT(time_of([&] {
                    EXPECT_THAT(reason_of([&] { sqlca.select("select count(1) from pg_sleep(20)"); }),
                                HasSubstr("did not answer within 5 s"));
                }),
                Le(8500ms));
    silencer.join();
    EXPECT_EQ(statements_at_work(onlooker), 1);
    silence.reset();
    EXPECT_TRUE(ends_them_within(onlooker, 3s)) << "the statement went on";
}

// A driver that fetches rows a few at a time waits for the server while the rows come, too.
TEST_F(Server, WaitsForAStoppedServerWhileRowsCome) {
    DataSource source = server.source();
    source.name += ";UseDeclareFetch=1;Fetch=1";
    Transaction sqlca{source};
    sqlca.connect();
    std::optional<Postgres::Stopped> stopped;
    std::thread stopper([&] {
        std::this_thread::sleep_for(1s);
        stopped.emplace(server, 30s);
    });
    const std::string reason = reason_of([&] {
        sqlca.select(
            "select x from generate_series(1, 2) x where case when x = 1 then true else "
            "pg_sleep(3)::text = '' end");
    });
    stopper.join();
    EXPECT_TRUE(stopped->still()) << "waited for the server";
    EXPECT_THAT(reason, HasSubstr("did not answer within 5 s"));
}

TEST(PasswordOnServer, IsMaskedWhereItStandsAloneAndNowhereElse) {
    Postgres server;
    const auto with_password = [&](const QString& password) {
        DataSource source = server.source();
        source.password = password;
        return source;
    };
    // Every word of the refusal holds an "e".
    EXPECT_THAT(reason_of([&] { Transaction(with_password("e")).connect(); }),
                HasSubstr(R"(password authentication failed for user "erp")"));

    Transaction owner{server.source()};
    owner.connect();
    const struct {
        const char* password;
        Sql alone, within; ///< Statements that name a relation: the password, and a word that holds it.
    } cases[] = {
        {"x", "select 1 from x", "select 1 from nowhere"},
        {"here", "select 1 from here", "select 1 from nowhere"},
        {"now", "select 1 from now", "select 1 from nowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        ASSERT_TRUE(QSqlQuery(owner.database()).exec(QString("alter role erp password '%1'").arg(c.password)));
        Transaction sqlca{with_password(c.password)};
        sqlca.connect();
        EXPECT_THAT(reason_of([&] { sqlca.select(c.within); }), HasSubstr(R"(relation "nowhere" does not exist)"));
        EXPECT_THAT(
            reason_of([&] { sqlca.select(c.alone); }),
            AllOf(HasSubstr(R"(relation "***" does not exist)"), Not(HasSubstr('"' + std::string(c.password) + '"'))));
    }
}

// Other tests start their servers at the same time, and one of them may take the port that this one found free.
TEST(PostgresServer, StartsOnAnotherPortWhereItsOwnIsTaken) {
    QTcpServer other_program;
    ASSERT_TRUE(other_program.listen(QHostAddress::LocalHost));
    Postgres server(other_program.serverPort());
    EXPECT_THAT(server.source().name.toStdString(),
                Not(HasSubstr(";Port=" + std::to_string(other_program.serverPort()) + ';')));
    Transaction sqlca{server.source()};
    EXPECT_NO_THROW(sqlca.connect());
}

TEST_F(Server, ConnectsWithAPasswordOfAnySign) {
    Transaction owner{server.source()};
    owner.connect();
    for (const QString password : {"a;b}c", "{pw}", "a=b", "}", " pw;{x}} "}) {
        SCOPED_TRACE(password.toStdString());
        ASSERT_TRUE(QSqlQuery(owner.database()).exec("alter role erp password '" + password + "'"));
        const auto outcome = dump_over_odbc({"--open", "w_view_sale"}, password);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.errors, IsEmpty());
        EXPECT_TRUE(outcome.dump["lists"].isObject());
    }
}

/// The stand-in host, noting its warnings instead of showing them, and the pointer while it loads and warns.
class NotingHost : public StandInHost {
public:
    using StandInHost::StandInHost;

    void f_showwarn(const QString& text) override {
        warnings << text;
        warned_while_busy = warned_while_busy || QApplication::overrideCursor();
    }
    void read_figures(Transaction::Reading& reading, const std::function<void()>& load) override {
        const QCursor* pointer = QApplication::overrideCursor();
        if (!pointer || pointer->shape() != Qt::WaitCursor) ++loads_not_shown_busy;
        StandInHost::read_figures(reading, load);
    }

    QStringList warnings;
    int loads_not_shown_busy = 0;
    bool warned_while_busy = false; ///< The user would answer the warning with a busy pointer.
};

class HostOnServer : public Server {
protected:
    HostOnServer() { sqlca.connect(); }

    ClassicSheet& open(const CatalogEntry& entry) {
        host.window.open(entry);
        QCoreApplication::processEvents();
        return dynamic_cast<ClassicSheet&>(*host.of_find_item("BY_KEY", entry.title).value().ido_object);
    }

    Transaction sqlca{server.source()};
    NotingHost host{sqlca, {.user = "王芳", .today = company.today, .app_dir = company.gs_path}};
};

// Over a distant server's network, connecting and the executive sheet's first load take its statements and at most
// eight round trips more, the connection's handshake left out: five to log in, one to end the reading, and those in
// which the driver looks up, once for each connection, the columns of a table that a statement's columns come from. A
// refresh takes one for each statement and one to end its reading.
TEST_F(Server, ReadsEachStatementInOneRoundTrip) {
    constexpr int handshake = 1;
    constexpr int reading = 1;
    const SlowLink link(port_number(server.source()), 0ms, 2min);
    Transaction sqlca{through(link, server.source())};
    sqlca.connect();
    EXPECT_LE(link.round_trips() - handshake, 5) << "three for the password and the driver's two questions";
    NotingHost host{sqlca, {.user = "王芳", .today = company.today, .app_dir = company.gs_path}};
    for (const char* name : {"w_view_boss", "w_view_sale"}) {
        SCOPED_TRACE(name);
        host.window.open(*find_class(name));
        QCoreApplication::processEvents();
        if (name == std::string_view("w_view_boss")) {
            EXPECT_LE(link.round_trips() - handshake, sqlca.statement_count() + 8) << "connected and loaded";
        }
        auto& sheet = dynamic_cast<ClassicSheet&>(*host.of_find_item("BY_KEY", find_class(name)->title)->ido_object);
        const int round_trips = link.round_trips();
        const int statements = sqlca.statement_count();
        sheet.ue_refsh();
        EXPECT_GT(sqlca.statement_count(), statements);
        EXPECT_LE(link.round_trips() - round_trips, sqlca.statement_count() - statements + reading) << "refreshed";
    }
    EXPECT_THAT(host.warnings, IsEmpty());
}

// The level of a load's reading goes with its first statement, each time that it begins; a save after it writes as a
// statement of its own would.
TEST_F(Server, ReadsALoadInOneStateAndSavesAfterIt) {
    Transaction sqlca{server.source()};
    sqlca.connect();
    const Sql levels{"select current_setting('transaction_isolation'), current_setting('transaction_read_only')"};
    const Rows reading_level{{"repeatable read", "on"}};
    {
        Transaction::Reading reading(sqlca);
        EXPECT_EQ(sqlca.select(levels), reading_level);
        reading.again([] {});
        EXPECT_EQ(sqlca.select(levels), reading_level) << "again";
        reading.end();
    }
    sqlca.begin();
    EXPECT_EQ(sqlca.select(levels), (Rows{{"read committed", "off"}}));
    sqlca.execute({"update dashpanel set bossdate = '本月' where userid = ?", "王芳"});
    sqlca.commit();
}

TEST_F(HostOnServer, SavesWithEveryDialog) {
    Transaction onlooker{server.source()}; // sees only what has been committed
    onlooker.connect();

    // The first dialog inserts the user's row, and the others update it.
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form != CatalogEntry::classic || !entry.page_key) continue;
        in_dialog([&] { open(entry).ue_config(); },
                  [](QWidget& dialog) {
                      click(dialog, "rb_1");
                      click(dialog, "cb_4");
                  });
        EXPECT_EQ(onlooker.select({"select defaultpage, saledate from dashpanel where userid = ?", "王芳"}),
                  (Rows{{entry.page_key, "最近30天"}}));
    }
    EXPECT_THAT(host.warnings, IsEmpty());
}

// The user's column holds 50 characters; SQLite would store more, a server refuses them.
TEST_F(HostOnServer, SaysWhyASaveFailedAndKeepsTheDialogOpen) {
    host.gs_cuserid = QString(60, u'长');
    const auto stored = [&] { return sqlca.select("select * from dashpanel order by userid"); };
    const Rows before = stored();
    bool open_after_save = false;
    in_dialog([&] { open(*find_class("w_view_sale")).ue_config(); },
              [&](QWidget& dialog) {
                  click(dialog, "rb_1");
                  click(dialog, "cb_4");
                  open_after_save = dialog.isVisible();
              });
    EXPECT_TRUE(open_after_save);
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(),
                AllOf(StartsWith("保存失败！\n"), HasSubstr("value too long for type character varying(50)")));
    EXPECT_EQ(stored(), before);
}

TEST_F(HostOnServer, WaitsForAnotherClientsRowAsLongAsOnSqlite) {
    sqlca.execute({"insert into dashpanel (userid, bossdate) values (?, '本月')", host.gs_cuserid});
    const Sql theirs{"update dashpanel set bossdate = '本年' where userid = ?", host.gs_cuserid};
    ClassicSheet& sheet = open(*find_class("w_view_boss"));
    bool open_after_save = false;
    {
        const ServerLock lock(server.source(), theirs);
        in_dialog([&] { sheet.ue_config(); },
                  [&](QWidget& dialog) {
                      click(dialog, "cb_4");
                      open_after_save = dialog.isVisible();
                  });
    }
    EXPECT_TRUE(open_after_save);
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), AllOf(StartsWith("保存失败！\n"), HasSubstr("lock timeout")));
    host.warnings.clear();

    // Connected again, as a load does after the server has restarted.
    sqlca.disconnect();
    const ServerLock lock(server.source(), "lock table main in access exclusive mode");
    sheet.ue_refsh();
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), AllOf(StartsWith("数据加载失败！\n"), HasSubstr("lock timeout")));
}

std::string port_of(const Postgres& server) {
    return "port " + server.source().name.section(";Port=", 1).section(';', 0, 0).toStdString();
}

// A server whose processes are stopped keeps its connections open and answers nothing, as behind a lost network or on
// a frozen host. Every wait for it ends while it is still stopped, and says which server it was.
TEST_F(HostOnServer, AnswersInTheWindowWhileTheServerDoesNot) {
    if (runs_again_on_x_server()) return;
    host.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    ClassicSheet& sheet = open(*find_class("w_view_store"));
    const Figures figures = figures_of(sheet);
    ASSERT_THAT(shown_figures(figures), Not(IsEmpty()));
    const std::string unanswered = "服务器 127.0.0.1 端口 " + port_of(server).substr(5) + " 在 " +
                                   std::to_string(answer_wait_ms / 1000) + " 秒内没有应答";
    const auto warning = [&] {
        EXPECT_THAT(host.warnings, SizeIs(1));
        return host.warnings.isEmpty() ? std::string() : std::exchange(host.warnings, {}).front().toStdString();
    };
    QAction* menu_item = nullptr;
    for (const QAction* menu : host.window.menuBar()->actions())
        if (menu->text() == "经典看板(&C)")
            for (QAction* item : menu->menu()->actions())
                if (item->text() == find_class("w_view_store")->title) menu_item = item;
    ASSERT_TRUE(menu_item);

    {
        const Postgres::Stopped stopped(server, 30s);
        EXPECT_THAT(time_of([&] { sheet.ue_refsh(); }), Le(8500ms)) << "connected again, and waited for the login";
        EXPECT_THAT(warning(), AllOf(StartsWith("数据加载失败！\n"), HasSubstr(unanswered)));
        EXPECT_THAT(shown_figures(figures_of(sheet)), IsEmpty());
        host.window.keep_alive(); // would connect again, and wait for the login
        EXPECT_THAT(host.warnings, IsEmpty());
        menu_item->trigger();
        QCoreApplication::processEvents();
        EXPECT_THAT(warning(),
                    AllOf(StartsWith("数据加载失败！\n"), HasSubstr(port_of(server)), HasSubstr("timeout expired")));
        EXPECT_TRUE(stopped.still()) << "waited for the server";
    }
    ClassicSheet& again = open(*find_class("w_view_store"));
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(figures_of(again), figures);

    bool open_after_save = false;
    in_dialog([&] { again.ue_config(); },
              [&](QWidget& dialog) {
                  const Postgres::Stopped stopped(server, 30s);
                  click(dialog, "cb_4");
                  open_after_save = dialog.isVisible();
                  EXPECT_TRUE(stopped.still()) << "waited for the server";
              });
    EXPECT_TRUE(open_after_save);
    EXPECT_THAT(warning(), AllOf(StartsWith("保存失败！\n"), HasSubstr(unanswered)));
    again.ue_refsh();
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(figures_of(again), figures);

    // The keep-alive's tick, the first to find the server stopped.
    {
        const Postgres::Stopped stopped(server, 30s);
        host.window.keep_alive();
        EXPECT_FALSE(sqlca.answered());
        EXPECT_TRUE(stopped.still()) << "waited for the server";
    }
    EXPECT_THAT(host.warnings, IsEmpty());
    again.ue_refsh();
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(figures_of(again), figures);
}

// As the sheets of a very large company keep the server at work.
TEST_F(HostOnServer, WaitsForAServerAtWorkUntilItEndsTheStatementItself) {
    ClassicSheet& sheet = open(*find_class("w_view_boss"));
    const Figures figures = figures_of(sheet);
    ASSERT_THAT(host.warnings, IsEmpty());
    Transaction owner{server.source()};
    owner.connect();
    slow_down(owner, "customer_come", (answer_wait_ms + probe_answer_ms + 1000) / 1000.0);
    sheet.ue_refsh();
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(figures_of(sheet), figures);

    EXPECT_EQ(owner.select("select setting from pg_settings where name in ('client_connection_check_interval', "
                           "'lock_timeout', 'statement_timeout') order by name"),
              (Rows{{QString::number(client_check_ms)},
                    {QString::number(lock_wait_ms - server_reply_ms)},
                    {QString::number(statement_limit_ms)}}));
    // The server's bound, made shorter than the statement.
    sqlca.execute({"select set_config('statement_timeout', ?, false)", QString::number(answer_wait_ms + 1000)});
    sheet.ue_refsh();
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), HasSubstr("canceling statement due to statement timeout"));
}

// Neither a statement that the program gives up nor one whose program has gone goes on at work on the server.
TEST_F(HostOnServer, EndsOnTheServerWhatItGivesUp) {
    ClassicSheet& sheet = open(*find_class("w_view_boss"));
    Transaction owner{server.source()};
    owner.connect();
    slow_down(owner, "customer_come", 10);
    {
        std::optional<Postgres::Stopped> stopped;
        std::thread stopper([&] {
            std::this_thread::sleep_for(1s); // while the server works on the statement
            stopped.emplace(server, 30s);
        });
        sheet.ue_refsh();
        stopper.join();
        EXPECT_TRUE(stopped->still()) << "waited for the server";
    }
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), HasSubstr("没有应答"));
    EXPECT_TRUE(ends_them_within(owner, 3s)) << "the statement went on";

    program.environment.insert("DASHBOARDS_DB_PASSWORD", server.source().password);
    const auto outcome = program.run(
        {"--open", "w_view_boss", "--odbc", server.source().name, "--dump", "dump.json"}, [&](QProcess& running) {
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (statements_at_work(owner) == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(100ms);
            ASSERT_GT(statements_at_work(owner), 0);
            kill(pid_t(running.processId()), SIGKILL);
            EXPECT_TRUE(ends_them_within(owner, 3s)) << "the statement went on";
        });
    EXPECT_EQ(outcome.status, -1);
}

// However the server went, and whether or not the keep-alive found it gone first, every refresh says why it failed.
TEST_F(HostOnServer, SaysWhyEveryRefreshFailsAfterTheServerWent) {
    ClassicSheet& sheet = open(*find_class("w_view_boss"));
    const Figures figures = figures_of(sheet);
    for (const auto ending : {Postgres::Ending::killed, Postgres::Ending::immediate, Postgres::Ending::fast}) {
        SCOPED_TRACE(int(ending));
        server.end(ending);
        for (const bool kept_alive : {false, true, false}) {
            if (kept_alive) host.window.keep_alive();
            sheet.ue_refsh();
            ASSERT_THAT(host.warnings, SizeIs(1));
            EXPECT_THAT(host.warnings.takeFirst().toStdString(), StartsWith("数据加载失败！\n"));
            EXPECT_THAT(shown_figures(figures_of(sheet)), IsEmpty());
        }
        server.start();
        sheet.ue_refsh();
        EXPECT_THAT(host.warnings, IsEmpty());
        EXPECT_EQ(figures_of(sheet), figures);
    }
    EXPECT_EQ(host.loads_not_shown_busy, 0);
    EXPECT_FALSE(host.warned_while_busy);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A page is refreshed by its own button, whose message the sheet answers, and shows a failure itself: there too each
// click after the server went says why.
TEST_F(HostOnServer, SaysWhyEveryRefreshOfAPageFailsAfterTheServerWent) {
    host.window.open(*find_class("w_view_boss_echarts"));
    auto& sheet = *host.window.findChild<WebSheet*>();
    ASSERT_TRUE(QSignalSpy(&sheet, &WebSheet::drawn).wait(60'000));
    const auto refresh_until = [&](void (WebSheet::*signal)()) {
        QSignalSpy spy(&sheet, signal);
        evaluate(sheet, "document.getElementById('refresh').click()");
        return !spy.isEmpty() || spy.wait(60'000);
    };
    const auto status = [&] { return evaluate(sheet, "document.querySelector('.updated').textContent").toString(); };
    for (const auto ending : {Postgres::Ending::killed, Postgres::Ending::immediate, Postgres::Ending::fast}) {
        SCOPED_TRACE(int(ending));
        server.end(ending);
        for (const bool kept_alive : {false, true, false}) {
            if (kept_alive) host.window.keep_alive();
            ASSERT_TRUE(refresh_until(&WebSheet::failed));
            ASSERT_THAT(host.warnings, SizeIs(1));
            EXPECT_THAT(host.warnings.takeFirst().toStdString(), StartsWith("数据加载失败！\n"));
            EXPECT_EQ(status(), "数据加载失败");
            EXPECT_EQ(sheet.sent_document(), "");
        }
        server.start();
        ASSERT_TRUE(refresh_until(&WebSheet::drawn));
        EXPECT_THAT(host.warnings, IsEmpty());
        EXPECT_THAT(status().toStdString(), StartsWith("更新时间"));
    }
}

TEST_F(HostOnServer, OutlivesARestart) {
    ClassicSheet& sheet = open(*find_class("w_view_sale"));
    const Figures shown = figures_of(sheet);

    server.stop();
    server.start();
    company.run("delete from main where type = 'order'");
    // As the user chose them meanwhile in another window, or as the server has them after a restore.
    company.run("insert into dashpanel (userid, saledate) values ('王芳', '全部')");
    server.copy_from(company.sqlca);
    sheet.ue_refsh(); // before the keep-alive's next tick
    EXPECT_THAT(std::exchange(host.warnings, {}), IsEmpty());
    EXPECT_NE(shown["texts/t_neworder"].toString(), "0");
    EXPECT_EQ(canvas_text(sheet, "t_neworder"), "0");
    EXPECT_NE(canvas_text(sheet, "t_saletotal"), shown["texts/t_saletotal"].toString()) << "the settings read again";

    server.stop();
    host.window.keep_alive(); // in vain, and without a word
    sheet.ue_refsh();
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), AllOf(StartsWith("数据加载失败！\n"), HasSubstr("Connection refused")))
        << "tried to connect";
    EXPECT_THAT(shown_figures(figures_of(sheet)), IsEmpty());
    host.warnings.clear();

    server.start();
    sheet.ue_refsh(); // closed since the server went
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(canvas_text(sheet, "t_neworder"), "0");

    server.stop();
    server.start();
    host.window.keep_alive();
    EXPECT_TRUE(sqlca.probe()) << "the keep-alive connected again";
}

} // namespace
} // namespace dashboard
