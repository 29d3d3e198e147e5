#include "tests/support/page.h"
#include "tests/support/production_ledger.h"
#include "tests/support/test_host.h"
#include "tests/support/trade_ledger.h"
#include "tests/support/warehouse_ledger.h"
#include "web/page_files.h"
#include "web/pages/w_view_boss_echarts.h"
#include "web/pages/w_view_make_echarts.h"
#include "web/pages/w_view_make_task_main_echarts.h"
#include "web/pages/w_view_sale_echarts.h"
#include "web/pages/w_view_store_echarts.h"

#include <QTest>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

/// What leaves its card, its panel or its panel's body, or is cut there; a title that has lost its accent bar; a total
/// that leaves its doughnut's hole; a page that scrolls sideways. A list scrolls in its body, and other content may
/// scroll down, but not across. A name may be cut, as it shows whole on hovering, but not to less than a character and
/// its ellipsis, and not in a ranking where it has no more than three. A ranking's bars are alike, whatever the amounts
/// beside them.
const QString misfits = R"((() => {
    const misfits = [];
    const page = document.documentElement;
    if (page.scrollWidth > page.clientWidth) misfits.push(`the page is ${page.scrollWidth} px wide`);

    const scrolls = (node) => /auto|scroll/.test(getComputedStyle(node).overflowY);
    for (const box of document.querySelectorAll('.card, .panel')) {
        const fault = (node, what) => misfits.push(
            `${box.querySelector('h2').textContent}: ${node.localName} "${node.textContent.slice(0, 20)}" ${what}`);
        const frameOf = (node) => {
            let up = node.parentElement;
            while (up !== box && !up.matches('.body') && !scrolls(up)) up = up.parentElement;
            return up;
        };
        for (const node of box.querySelectorAll('*')) {
            if (!node.getClientRects().length || node.parentElement.closest('svg, .lists .body')) continue;
            const frame = frameOf(node);
            const inner = node.getBoundingClientRect(), outer = frame.getBoundingClientRect();
            const across = inner.left > outer.left - 0.5 && inner.right < outer.right + 0.5;
            const down = scrolls(frame) || inner.top > outer.top - 0.5 && inner.bottom < outer.bottom + 0.5;
            if (!across || !down) fault(node, 'sticks out');

            const cutAcross = node.scrollWidth > node.clientWidth + 1 && !node.matches('.lists .body');
            const cut = cutAcross || !scrolls(node) && node.scrollHeight > node.clientHeight + 1;
            const shown = node.matches('.label') && node.clientWidth >= 2 * parseFloat(getComputedStyle(node).fontSize);
            if (cut && !shown) fault(node, `is cut to ${node.clientWidth} px`);
        }
        const bar = parseFloat(getComputedStyle(box.querySelector('header'), '::before').width);
        if (box.matches('.panel') && !(bar >= 3)) fault(box.querySelector('h2'), `has a bar of ${bar} px`);
    }
    for (const ranking of document.querySelectorAll('.ranking')) {
        const widths = [...ranking.querySelectorAll('.bar')].map((bar) => bar.getBoundingClientRect().width);
        if (Math.max(...widths) - Math.min(...widths) > 0.5) misfits.push(`a ranking's bars are ${widths} px wide`);
        for (const name of ranking.querySelectorAll('.label'))
            if ([...name.textContent].length <= 3 && name.scrollWidth > name.clientWidth + 1)
                misfits.push(`the ranking's name "${name.textContent}" is cut`);
    }
    for (const total of document.querySelectorAll('.shares .total')) {
        const canvas = total.parentElement.querySelector('canvas'), frame = canvas.getBoundingClientRect();
        const {x, y, innerRadius} = Chart.getChart(canvas).getDatasetMeta(0).data[0];
        const texts = document.createTreeWalker(total, NodeFilter.SHOW_TEXT);
        while (texts.nextNode()) {
            const range = document.createRange();
            range.selectNodeContents(texts.currentNode);
            const text = range.getBoundingClientRect();
            const far = Math.hypot(Math.max(frame.left + x - text.left, text.right - frame.left - x),
                                   Math.max(frame.top + y - text.top, text.bottom - frame.top - y));
            if (far > innerRadius + 0.5) misfits.push(`the total's "${texts.currentNode.data}" leaves the hole`);
        }
    }
    return misfits;
})())";

/// A total with a fraction, "60.5亿", is the widest in the doughnut's hole.
const QString wide_total_warehouse =
    QString(warehouse_ledger) + "; update product_store set p_total = 3025000000 where p_total = 3000000000";
/// A name of three characters before a count of six figures leaves the least of the name in the narrowest ranking.
const QString long_ranks_factory =
    QString(production_ledger) + "; update workjob set person = '杨德明', outqty = 140107 where person = '张三'";

struct Page {
    const char* name;
    QString ledger;
    QDate today;
    std::unique_ptr<WebSheet> (*open)(TestHost& host);
};

void PrintTo(const Page& page, std::ostream* out) {
    *out << page.name;
}

template <typename Sheet>
std::unique_ptr<WebSheet> open(TestHost& host) {
    return host.open<Sheet>();
}

class PageWidth : public TestWithParam<Page> {};

TEST_P(PageWidth, KeepsWhatACardOrAPanelHoldsInItFrom800Pixels) {
    TestHost host;
    host.today = GetParam().today;
    host.run(GetParam().ledger);
    lay_out_pages(host.gs_path);
    const std::unique_ptr<WebSheet> sheet = GetParam().open(host);
    ASSERT_TRUE(QSignalSpy(sheet.get(), &WebSheet::drawn).wait(60'000));

    // Half a screen of 1920 is 960 wide.
    for (const QSize size :
         {QSize(800, 600), QSize(960, 1040), QSize(1100, 700), QSize(1280, 720), QSize(1920, 1040)}) {
        sheet->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(*sheet, "innerWidth").toInt() == size.width(); }));
        // The charts follow their boxes a frame later.
        QStringList found;
        const auto fits = [&] {
            const QVariant result = evaluate(*sheet, misfits);
            found = result.toStringList();
            return result.isValid() && found.isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor(fits)) << size.width() << " px: " << PrintToString(found);
    }
    EXPECT_THAT(host.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    All, PageWidth,
    Values(Page{"executive", trade_ledger, {2024, 3, 15}, open<w_view_boss_echarts>},
           Page{"sales", trade_ledger, {2024, 3, 15}, open<w_view_sale_echarts>},
           Page{"warehouse", wide_total_warehouse, {2024, 3, 15}, open<w_view_store_echarts>},
           Page{"production", long_ranks_factory, {2024, 3, 2}, open<w_view_make_echarts>},
           Page{"work_orders", long_ranks_factory, {2024, 3, 2}, open<w_view_make_task_main_echarts>}));

} // namespace
} // namespace dashboard
