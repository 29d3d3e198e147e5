/*
 * Loads web sheets on a sample company and inspects the resulting page by running script in it.
 * The first fixture drives the current page files through refresh, failure, settings and hostile
 * names; the second puts older script and style files in the host's folder before it loads. The
 * last test damages page files one way at a time and compares the whole warning line by line.
 * Tests trigger loads by clicking buttons in the page, then check three places that must agree:
 * the page's own text and elements, the sheet's signals, and the list of warnings kept by the
 * host.
 */
#include "app/capture.h"
#include "host/controls.h"
#include "platform/files.h"
#include "tests/support/page.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "web/page_files.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <unistd.h>

namespace dashboard {
namespace {

using namespace testing;

// Loads one catalog entry's sheet before each test body runs. The destructor demands an empty
// warning list, so a test that provokes a warning has to take it out of the list itself.
class PageInView : public TestWithParam<CatalogEntry> {
protected:
    // A script error is a warning too.
    ~PageInView() override { EXPECT_THAT(host.warnings, IsEmpty()); }

    // Takes the widget over from the load result. The cast is unchecked, so the parameter must be
    // an entry whose class is a WebSheet, as the instantiation below selects.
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

    // Must stay above the sheet: the sheet's initializer uses the host, and members are destroyed
    // in reverse, so the sheet goes while its host still exists.
    CompanyHost host;
    const std::unique_ptr<WebSheet> sheet = open();
};

TEST_P(PageInView, DrawsEveryPanelAndRefreshes) {
    // The selector is pasted between single quotes in the script, so it may not contain one
    // itself. An element that matches several parts of a comma list counts once.
    const auto count = [&](const QString& selector) {
        return evaluate(*sheet, "document.querySelectorAll('" + selector + "').length").toInt();
    };
    const auto no_broken_figure = Not(ContainsRegex("undefined|NaN|null|∞|object"));
    EXPECT_THAT(text_of(*sheet), AllOf(HasSubstr("更新时间 2024-03-15 09:30"), no_broken_figure));
    EXPECT_GE(count(".card"), 5);
    EXPECT_GE(count("canvas"), 1);
    // With the sample data no panel may be blank or show the placeholder for missing data.
    EXPECT_EQ(count(".no-data, .body:empty"), 0);

    // Rows go but tables stay, so the next load succeeds and finds nothing. This is the empty
    // case, as opposed to the failing one in the next test.
    for (const QString& table : host.sqlca.database().tables()) host.run("delete from " + table);
    // Moving the day by one changes the expected stamp from 03-15 to 03-16, which proves that the
    // text checked below comes from the second draw.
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
    // The signal may arrive while the click is still being evaluated, and wait() only sees signals
    // that come after it is called; hence the look at the spy first.
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(60'000));
    // Checks the one expected warning and empties the list in the same step, or the fixture's
    // destructor would fail the test.
    EXPECT_THAT(std::exchange(host.warnings, {}), SizeIs(1));

    EXPECT_EQ(status(), "数据加载失败");
    // Comparing counts covers every card without knowing how many a page has: a page of five cards
    // needs five empty figures.
    EXPECT_EQ(count(".card"), count(".card strong:empty")) << "captions without figures";
    EXPECT_EQ(count("canvas, tr, li, .dial"), 0);
    EXPECT_EQ(count(".body"), count(".body > .no-data")) << "each panel says why it is empty";
    EXPECT_EQ(sheet->sent_document(), "");

    // The failure must not stick: the same button then draws the page with its figures again.
    ASSERT_TRUE(draws_after_click(*sheet, "refresh"));
    EXPECT_EQ(status(), "更新时间 2024-03-15 09:30");
    EXPECT_GE(count("canvas"), 1);
}

TEST_P(PageInView, FollowsAChangedSetting) {
    const std::string before = text_of(*sheet);
    // The click opens a dialog, so the second function is there to operate it while the first
    // still waits for the redraw.
    in_dialog([&] { EXPECT_TRUE(draws_after_click(*sheet, "settings")); },
              [](QWidget& dialog) {
                  control<uo_xpddlb>(dialog, "ddlb_1").setCurrentIndex(0);
                  // Not every settings dialog has this list; where findChild returns null the
                  // period alone is changed.
                  if (auto* categories = dialog.findChild<u_dw*>("dw_1")) {
                      categories->SelectRow(0);
                      click(dialog, "cb_3");
                  }
                  click(dialog, "cb_4");
              });
    // A sheet opened afresh must show the same text, so the redraw and a first load have to follow
    // the setting alike.
    EXPECT_EQ(text_of(*sheet), text_of(*open()));

    const bool ignores_period = QString(GetParam().name).startsWith("w_view_make");
    // Checks both directions: pages named w_view_make* must keep their text, and on all others an
    // unchanged text is a failure.
    EXPECT_EQ(text_of(*sheet) == before, ignores_period);
}

TEST_P(PageInView, ShowsMarkupInANameAsPlainText) {
    // Written raw into a script block, the first tag would end it, and the image would then become
    // an element. Shown as text, the name appears letter for letter.
    const QString name = "</script><img src=x onerror=alert(1)>";
    // One arg() call replaces every %1. The supplier's name also gets a double quote, a backslash,
    // control character 1 and the line separator U+2028 (8232); SQLite does not treat the
    // backslash as an escape, so the quote after it closes the text.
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
    // The files are replaced after the host exists and before the sheet loads. Each QFile closes
    // at the end of its round, so both are fully written by the time open() reads them.
    void SetUp() override {
        for (const QString name : {"dashboard.js", "dashboard.css"}) {
            const std::optional<QByteArray> earlier = read_file(":/earlier-version/view/" + name);
            QFile page(host.gs_path + "view/" + name);
            ASSERT_TRUE(earlier && page.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_GT(page.write(*earlier), 0);
        }
        open();
    }

    // On a second call the new sheet is loaded first, and only then does reset() delete the old
    // one.
    void open() { sheet.reset(static_cast<WebSheet*>(load_sheet(host, GetParam(), parent_order).widget.release())); }

    int count(const QString& selector) const {
        return evaluate(*sheet, "document.querySelectorAll('" + selector + "').length").toInt();
    }

    CompanyHost host;
    std::unique_ptr<WebSheet> sheet;
};

TEST_P(EarlierPageInView, ShowsNoOldFigureAfterAFailedRefresh) {
    // Makes sure that the earlier script is really in use; with the current one this test would
    // prove nothing about older pages.
    ASSERT_FALSE(evaluate(*sheet, "typeof renderFailure === 'function'").toBool());
    ASSERT_GE(count("canvas"), 1);
    QSignalSpy failed(sheet.get(), &WebSheet::failed);
    host.fail_statement(1);
    evaluate(*sheet, "document.getElementById('refresh').click()");
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(60'000));
    EXPECT_THAT(std::exchange(host.warnings, {}), SizeIs(1));

    EXPECT_EQ(evaluate(*sheet, "document.querySelector('.updated').textContent").toString(), "数据加载失败");
    // Cards must vanish altogether here, whereas the current pages keep their captions and blank
    // the figures.
    EXPECT_EQ(count(".card, canvas, tr, li, .dial"), 0);
    EXPECT_EQ(sheet->sent_document(), "");

    ASSERT_TRUE(draws_after(*sheet, "document.getElementById('refresh').click()"));
    EXPECT_GE(count("canvas"), 1);
    EXPECT_THAT(host.warnings, IsEmpty());
}

TEST_P(EarlierPageInView, SaysThatItsFirstLoadFailed) {
    // Dropping the tables makes the queries themselves fail, unlike deleting rows. The sheet from
    // SetUp has loaded already, so a new one is opened to meet the failure on its first load.
    for (const QString& table : host.sqlca.database().tables()) host.run("drop table " + table);
    host.warnings.clear();
    open();
    EXPECT_THAT(host.warnings, SizeIs(1));
    EXPECT_EQ(evaluate(*sheet, "document.querySelector('.updated').textContent").toString(), "数据加载失败");
    EXPECT_EQ(count(".card, canvas, tr, li, .dial"), 0);
}

INSTANTIATE_TEST_SUITE_P(All, EarlierPageInView, classes_of({CatalogEntry::web}));

/// Page files as a user may leave them, and a host that laid out none.
TEST(BrokenPage, FailsAtOnceAndNamesTheFile) {
    // True only if the whole content was written; for empty content that is 0 of 0 bytes.
    const auto overwrite = [](const QString& file, const QByteArray& content) {
        QFile page(file);
        return page.open(QIODevice::WriteOnly | QIODevice::Truncate) && page.write(content) == content.size();
    };
    // The argument is read before overwrite() truncates the same file: of 1000 bytes the first 500
    // remain.
    const auto cut = [&](const QString& file) {
        QFile page(file);
        return page.open(QIODevice::ReadOnly) && overwrite(file, page.read(page.size() / 2));
    };
    // Each case damages the view folder through `breaks`, which returns false if the damage could
    // not be done, so that no case passes on intact files.
    const struct {
        const char *name, *sheet;
        std::function<bool(const QString& view)> breaks;
        std::vector<std::string> said; ///< The warning's lines after the first, as patterns.
    } cases[] = {
        {"empty",
         "w_view_boss_echarts",
         [&](const QString& view) { return overwrite(view + "boss.html", {}); },
         {"view/boss.html 是空文件", "本程序的版本在 view/boss.html.new"}},
        {"plain text",
         "w_view_boss_echarts",
         [&](const QString& view) { return overwrite(view + "boss.html", "老板看板\n"); },
         {"view/boss.html 不是看板页面：没有定义 renderAll", "本程序的版本在 view/boss.html.new"}},
        {"a folder",
         "w_view_sale_echarts",
         [](const QString& view) { return QFile::remove(view + "sale.html") && QDir(view).mkdir("sale.html"); },
         {"view/sale.html 是文件夹，不是文件", "本程序的版本在 view/sale.html.new"}},
        {"not readable",
         "w_view_store_echarts",
         [&](const QString& view) {
             return overwrite(view + "store.html", "<p>") && QFile::setPermissions(view + "store.html", {});
         },
         {"view/store.html 无法读取：.+", "本程序的版本在 view/store.html.new"}},
        {"a cut script",
         "w_view_make_echarts",
         [&](const QString& view) { return cut(view + "dashboard.js"); },
         {"view/dashboard.js 第 [0-9]+ 行：Uncaught SyntaxError: .+", "本程序的版本在 view/dashboard.js.new"}},
        {"no chart library",
         "w_view_boss_echarts",
         [&](const QString& view) { return overwrite(view + "chart.min.js", {}); },
         {"view/chart.min.js 是空文件", "本程序的版本在 view/chart.min.js.new"}},
        {"an empty style sheet",
         "w_view_sale_echarts",
         [&](const QString& view) { return overwrite(view + "dashboard.css", {}); },
         {"view/dashboard.css 是空文件", "本程序的版本在 view/dashboard.css.new"}},
        {"a style sheet that is a folder",
         "w_view_store_echarts",
         [](const QString& view) { return QFile::remove(view + "dashboard.css") && QDir(view).mkdir("dashboard.css"); },
         {"view/dashboard.css 是文件夹，不是文件", "本程序的版本在 view/dashboard.css.new"}},
        {"a style sheet not readable",
         "w_view_make_echarts",
         [](const QString& view) { return QFile::setPermissions(view + "dashboard.css", {}); },
         {"view/dashboard.css 无法读取：.+", "本程序的版本在 view/dashboard.css.new"}},
        {"none laid out",
         "w_view_make_task_main_echarts",
         [](const QString& view) { return QDir(view).removeRecursively(); },
         {"view/maketask.html 不存在"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix of the name selects the cases that rest on file permissions, which do not
        // bind root. A new case of that kind needs the same ending. GTEST_SKIP would leave the
        // test and drop the remaining cases too.
        if (std::string_view(c.name).ends_with("not readable") && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] root reads any file: " << c.name << '\n';
            continue;
        }
        CompanyHost host;
        ASSERT_TRUE(c.breaks(host.gs_path + "view/"));
        // In the last case the folder must stay absent, so nothing is laid out, and its warning
        // has no line about a .new file.
        if (QDir(host.gs_path + "view").exists()) lay_out_pages(host.gs_path); // as the next start does

        const std::unique_ptr<QWidget> widget(find_class(c.sheet)->create(host, parent_order));
        auto& sheet = static_cast<WebSheet&>(*widget);
        // The sheet is created by hand so that both spies are attached before ue_open(), and a
        // failure reported at once is not missed.
        QSignalSpy failed(&sheet, &WebSheet::failed), drawn(&sheet, &WebSheet::drawn);
        sheet.show();
        sheet.ue_open();
        ASSERT_TRUE(!failed.isEmpty() || failed.wait(10'000));
        QTest::qWait(500); // two ticks of the polling timer, for what would follow
        EXPECT_THAT(failed, SizeIs(1));
        EXPECT_THAT(drawn, IsEmpty());
        ASSERT_THAT(host.warnings, SizeIs(1));
        // The heading comes first, then one pattern per line. The number of lines must match as
        // well, so an additional message in the warning fails the case.
        std::vector<Matcher<std::string>> lines{"页面显示失败！"};
        for (const std::string& said : c.said) lines.push_back(MatchesRegex(said));
        EXPECT_THAT(host.warnings[0].toStdString(),
                    ResultOf(
                        [](const std::string& text) {
                            std::vector<std::string> split;
                            for (const QString& line : QString::fromStdString(text).split('\n'))
                                split.push_back(line.toStdString());
                            return split;
                        },
                        ElementsAreArray(lines)));
        // In the page where it says when it was updated, or in the page's place.
        const QLabel* alone = sheet.findChild<QLabel*>();
        // A label stands in the page's place; without one the text comes from the web view. With
        // neither, the text is empty and the check below fails.
        const QString shown = alone ? alone->text()
                              : sheet.findChild<QWebEngineView*>()
                                  ? evaluate(sheet, "document.body.innerText").toString()
                                  : QString();
        EXPECT_THAT(shown.toStdString(), HasSubstr("页面显示失败"));
    }
}

} // namespace
} // namespace dashboard
