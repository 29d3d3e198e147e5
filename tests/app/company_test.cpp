#include "app/sample/company.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace dashboard {
namespace {

class SampleCompany : public testing::Test {
protected:
    QString ask(const QString& query) {
        Transaction sqlca({.name = file});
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
    for (const QDate date : {QDate(2027, 1, 1), QDate(2028, 12, 31)}) {
        refresh_sample_company(file, date);
        EXPECT_EQ(ask("select max(mdate) from main"), date_text(date));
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
    EXPECT_TRUE(written() == written());
    EXPECT_EQ(ask("select count(distinct num) from main"), "5000");
    EXPECT_EQ(ask("select count(*) from main_product"), "15000");
}

TEST_F(SampleCompany, IsRewrittenOnceADayAndKeepsTheSettings) {
    refresh_sample_company(file, today);
    ask("update dashpanel set saledate = '本月' returning 1");
    ask("delete from config returning 1");

    refresh_sample_company(file, today);
    EXPECT_EQ(ask("select count(*) from config"), "0");

    refresh_sample_company(file, today.addDays(1));
    EXPECT_EQ(ask("select count(*) from config"), "1");
    EXPECT_EQ(ask("select group_concat(userid || saledate) from dashpanel"), "admin本月");
}

TEST_F(SampleCompany, IsMadeOnceByProgramsThatStartTogether) {
    std::future<void> starts[3];
    for (auto& start : starts) start = std::async(std::launch::async, refresh_sample_company, file, today);
    for (auto& start : starts) start.get();
    EXPECT_EQ(ask("select count(*) from main"), QString::number(CompanySize{}.documents));
    EXPECT_EQ(ask("select count(*) from dashpanel"), "1");
}

TEST_F(SampleCompany, SaysWhenItCannotBeWritten) {
    EXPECT_THROW(refresh_sample_company(folder.path(), today), SqlError);
}

} // namespace
} // namespace dashboard
