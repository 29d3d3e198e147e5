#include "app/capture.h"
#include "host/controls.h"
#include "platform/files.h"
#include "tests/support/page.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"

namespace dashboard {
namespace {

using namespace testing;

class PageInView : public TestWithParam<CatalogEntry> {
protected:
    // A script error is a warning too.
    ~PageInView() override { EXPECT_THAT(host.warnings, IsEmpty()); }

    std::unique_ptr<WebSheet> open() {
        return std::unique_ptr<WebSheet>(
            static_cast<WebSheet*>(load_sheet(host, GetParam(), parent_order).widget.release()));
    }

    static std::string text_of(const WebSheet& sheet) {
        return evaluate(sheet, "document.body.innerText").toString().toStdString();
    }

    static bool draws_after_click(const WebSheet& sheet, const QString& button) {
        return draws_after(sheet, "document.getElementById('" + button + "').click()");
    }

    CompanyHost host;
    const std::unique_ptr<WebSheet> sheet = open();
};

TEST_P(PageInView, DrawsEveryPanelAndRefreshes) {
    const auto count = [&](const QString& selector) {
        return evaluate(*sheet, "document.querySelectorAll('" + selector + "').length").toInt();
    };
    const auto no_broken_figure = Not(ContainsRegex("undefined|NaN|null|∞|object"));
    EXPECT_THAT(text_of(*sheet), AllOf(HasSubstr("更新时间 2024-03-15 09:30"), no_broken_figure));
    EXPECT_GE(count(".card"), 5);
    EXPECT_GE(count("canvas"), 1);
    EXPECT_EQ(count(".no-data, .body:empty"), 0);

    for (const QString& table : host.sqlca.database().tables()) host.run("delete from " + table);
    host.today = {2024, 3, 16};
    ASSERT_TRUE(draws_after_click(*sheet, "refresh"));
    EXPECT_THAT(text_of(*sheet),
                AllOf(HasSubstr("更新时间 2024-03-16 09:30"), HasSubstr("暂无数据"), no_broken_figure));
    EXPECT_EQ(count("canvas, tr, li"), 0);
}

TEST_P(PageInView, ClearsItsFiguresAndSaysWhenItCannotLoad) {
    const auto count = [&](const QString& selector) {
        return evaluate(*sheet, "document.querySelectorAll('" + selector + "').length").toInt();
    };
    const auto status = [&] { return evaluate(*sheet, "document.querySelector('.updated').textContent").toString(); };
    QSignalSpy failed(sheet.get(), &WebSheet::failed);
    host.fail_statement(1);
    evaluate(*sheet, "document.getElementById('refresh').click()");
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(60'000));
    EXPECT_THAT(std::exchange(host.warnings, {}), SizeIs(1));

    EXPECT_EQ(status(), "数据加载失败");
    EXPECT_EQ(count(".card"), count(".card strong:empty")) << "captions without figures";
    EXPECT_EQ(count("canvas, tr, li, .dial"), 0);
    EXPECT_EQ(count(".body"), count(".body > .no-data")) << "each panel says why it is empty";
    EXPECT_EQ(sheet->sent_document(), "");

    ASSERT_TRUE(draws_after_click(*sheet, "refresh"));
    EXPECT_EQ(status(), "更新时间 2024-03-15 09:30");
    EXPECT_GE(count("canvas"), 1);
}

TEST_P(PageInView, FollowsAChangedSetting) {
    const std::string before = text_of(*sheet);
    in_dialog([&] { EXPECT_TRUE(draws_after_click(*sheet, "settings")); },
              [](QWidget& dialog) {
                  control<uo_xpddlb>(dialog, "ddlb_1").setCurrentIndex(0);
                  if (auto* categories = dialog.findChild<u_dw*>("dw_1")) {
                      categories->SelectRow(0);
                      click(dialog, "cb_3");
                  }
                  click(dialog, "cb_4");
              });
    EXPECT_EQ(text_of(*sheet), text_of(*open()));

    const bool ignores_period = QString(GetParam().name).startsWith("w_view_make");
    EXPECT_EQ(text_of(*sheet) == before, ignores_period);
}

TEST_P(PageInView, ShowsMarkupInANameAsPlainText) {
    const QString name = "</script><img src=x onerror=alert(1)>";
    host.run(QString(R"(
        update main set customer = '%1', company = '%1', handing = '%1', pzh = '%1';
        update main_product set p_name = '%1';
        update product set p_name = '%1', p_sort = '%1';
        update material_plan_product set p_name = '%1';
        update product_plan set customer = '%1';
        update make_task set customer = '%1', p_name = '%1';
        update make_task_workstage set workstage = '%1';
        update workjob set person = '%1';
        update supplier set s_name = '%1"\' || char(1, 8232))")
                 .arg(name));
    ASSERT_TRUE(draws_after_click(*sheet, "refresh"));
    EXPECT_THAT(text_of(*sheet), HasSubstr(name.toStdString()));
    EXPECT_EQ(evaluate(*sheet, "document.images.length"), 0);
}

INSTANTIATE_TEST_SUITE_P(All, PageInView, classes_of({CatalogEntry::web}));

/// The page files of a version whose pages could not clear their own figures, as a folder may keep them.
class EarlierPageInView : public TestWithParam<CatalogEntry> {
protected:
    void SetUp() override {
        for (const QString name : {"dashboard.js", "dashboard.css"}) {
            const std::optional<QByteArray> earlier = read_file(":/earlier-version/view/" + name);
            QFile page(host.gs_path + "view/" + name);
            ASSERT_TRUE(earlier && page.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_GT(page.write(*earlier), 0);
        }
        sheet.reset(static_cast<WebSheet*>(load_sheet(host, GetParam(), parent_order).widget.release()));
    }

    int count(const QString& selector) const {
        return evaluate(*sheet, "document.querySelectorAll('" + selector + "').length").toInt();
    }

    CompanyHost host;
    std::unique_ptr<WebSheet> sheet;
};

TEST_P(EarlierPageInView, ShowsNoOldFigureAfterAFailedRefresh) {
    ASSERT_FALSE(evaluate(*sheet, "typeof renderFailure === 'function'").toBool());
    ASSERT_GE(count("canvas"), 1);
    QSignalSpy failed(sheet.get(), &WebSheet::failed);
    host.fail_statement(1);
    evaluate(*sheet, "document.getElementById('refresh').click()");
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(60'000));
    EXPECT_THAT(std::exchange(host.warnings, {}), SizeIs(1));

    EXPECT_EQ(evaluate(*sheet, "document.querySelector('.updated').textContent").toString(), "");
    EXPECT_EQ(count(".card, canvas, tr, li, .dial"), 0);
    EXPECT_EQ(sheet->sent_document(), "");

    ASSERT_TRUE(draws_after(*sheet, "document.getElementById('refresh').click()"));
    EXPECT_GE(count("canvas"), 1);
    EXPECT_THAT(host.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, EarlierPageInView, classes_of({CatalogEntry::web}));

} // namespace
} // namespace dashboard
