/*
 * Opens five pages on ledgers filled with long names and large figures, and measures in the
 * browser whether everything fits at 44 window sizes. A script run in the page returns a list of
 * misfits as sentences; an empty list means that the size passes. Each page is one parameter of a
 * single test, which lays the pages out, opens one, waits for its first drawing and then resizes
 * the same sheet again and again. The size must have reached the page before the script runs, and
 * the script is repeated until the charts have settled.
 */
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
    // Wherever a box hides what overflows it, a text in it is whole, unless it scrolls there; only a name may give way
    // across, to its ellipsis, as above.
    const hides = (style) => [style.overflowX, style.overflowY].map((overflow) =>
        overflow === 'visible' && /strict|content|paint/.test(style.contain) ? 'clip' : overflow);
    const texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (texts.nextNode()) {
        const range = document.createRange();
        range.selectNodeContents(texts.currentNode);
        const text = range.getBoundingClientRect();
        if (!texts.currentNode.data.trim() || !text.width) continue;
        const name = texts.currentNode.parentElement.closest('.label');
        for (let box = texts.currentNode.parentElement; box !== document.body; box = box.parentElement) {
            const style = getComputedStyle(box);
            if (style.display === 'inline') continue;
            const [across, down] = hides(style), frame = box.getBoundingClientRect();
            const left = frame.left + box.clientLeft, top = frame.top + box.clientTop;
            const cutAcross = text.left < left - 0.5 || text.right > left + box.clientWidth + 0.5;
            const cutDown = text.top < top - 0.5 || text.bottom > top + box.clientHeight + 0.5;
            const cut = (overflow, isCut) => overflow !== 'visible' && !/auto|scroll/.test(overflow) && isCut;
            if (cut(down, cutDown) || cut(across, cutAcross) && !(name && box.contains(name)))
                misfits.push(`"${texts.currentNode.data.slice(0, 20)}" is cut by a ${box.localName}.${box.className}`);
        }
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

// Every ranking holds five, as a company's do: a ranking of two rows has room for them at any height.

const QString full_trade = QString(trade_ledger) + R"(;
    insert into main (num, type, flag, mdate, customer, handing, total) values
        ('S11', 'sale', '1', '2024-03-11', '华东机电', '王建国', 2506177),
        ('S12', 'sale', '1', '2024-03-12', '宏达电器', '李晓梅', 2004169),
        ('S13', 'sale', '1', '2024-03-12', '金海暖通', '陈丽华', 1496548),
        ('S14', 'sale', '1', '2024-03-13', '东方环保', '张志强', 1416590),
        ('S15', 'sale', '1', '2024-03-14', '恒通机械', '赵文博', 1083195),
        ('B11', 'buyin', '1', '2024-03-03', '永盛五金', null, 1104364),
        ('B12', 'buyin', '1', '2024-03-04', '江南铜业', null, 797879),
        ('B13', 'buyin', '1', '2024-03-05', '鑫源钢材', null, 701026),
        ('B14', 'buyin', '1', '2024-03-06', '顺达塑胶', null, 559921),
        ('B15', 'buyin', '1', '2024-03-07', '华联包装', null, 412380);
    insert into product (p_id, p_name, p_stop) values
        ('P1', '直流电机', '否'), ('P2', '步进电机', '否'), ('P3', '轴流风机', '否'), ('P4', '循环水泵', '否'),
        ('P5', '减速机', '否');
    insert into main_product (num, p_id, p_qty, p_outed, p_endqty) values
        ('S11', 'P1', 11859, 0, 0), ('S12', 'P2', 11693, 0, 0), ('S13', 'P3', 9863, 0, 0), ('S14', 'P4', 9716, 0, 0),
        ('S15', 'P5', 8120, 0, 0))";

/// A total with a fraction, "60.5亿", is the widest in the doughnut's hole.
const QString wide_total_warehouse = QString(warehouse_ledger) + R"(;
    update product_store set p_total = 3025000000 where p_total = 3000000000;
    insert into main (num, type, flag, mdate) values
        ('K11', 'kcout', '1', '2024-03-04'), ('I11', 'buyin', '1', '2024-03-05');
    insert into main_product (num, p_name, p_qty) values
        ('K11', '铜管', 49101), ('K11', '法兰', 38260), ('K11', '垫片', 27815), ('K11', '轴承', 16402),
        ('K11', '密封圈', 9544), ('I11', '铜管', 52310), ('I11', '法兰', 41007), ('I11', '垫片', 30198),
        ('I11', '轴承', 21450), ('I11', '密封圈', 10986))";

/// A name of three characters before a count of six figures leaves the least of the name in the narrowest ranking.
const QString long_ranks_factory = QString(production_ledger) + R"(;
    update workjob set person = '杨德明', outqty = 140107 where person = '张三';
    insert into workjob (mdate, person, outqty, badqty) values
        ('2024-03-01', '王建国', 98350, 0), ('2024-03-01', '李晓梅', 87214, 0), ('2024-03-02', '陈丽华', 64830, 0))";

// One case of the test: which sheet to open, on what data and on which day. The day belongs to the
// ledger, as the rows added above are dated by it: sales of March 11 to 14 go with March 15, and
// output of March 1 and 2 with March 2. Moving one without the other could empty the rankings, and
// an empty ranking fits at any width. The added statements start with a semicolon because they are
// appended to a ledger whose last statement is still open.
struct Page {
    const char* name;
    QString ledger;
    QDate today;
    std::unique_ptr<WebSheet> (*open)(TestHost& host);
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as Page.
// Without it, a failed case would be shown as the raw bytes of the struct.
void PrintTo(const Page& page, std::ostream* out) {
    *out << page.name;
}

// Gives the five sheet types one signature: the pointer to the particular sheet is converted to
// one to WebSheet, so that Page can hold any of them as a plain function pointer.
template <typename Sheet>
std::unique_ptr<WebSheet> open(TestHost& host) {
    return host.open<Sheet>();
}

class PageWidth : public TestWithParam<Page> {};

TEST_P(PageWidth, KeepsWhatACardOrAPanelHoldsInItFrom800Pixels) {
    TestHost host;
    // The day, the ledger and the page files must all be in place before the sheet opens, since it
    // builds its first document from them and loads its page from that folder.
    host.today = GetParam().today;
    host.run(GetParam().ledger);
    lay_out_pages(host.gs_path);
    const std::unique_ptr<WebSheet> sheet = GetParam().open(host);
    // Before the first drawing there would be nothing to measure, and empty cards and panels would
    // pass.
    ASSERT_TRUE(QSignalSpy(sheet.get(), &WebSheet::drawn).wait(60'000));

    // Half a screen of 1920 is 960 wide; each width where the page lays itself out anew, and a window from the lowest
    // to the highest of a laptop's.
    std::vector<QSize> sizes{{960, 1040}, {1920, 1040}};
    // Seven widths by six heights make 42 sizes, 44 with the two above. 899 and 900, like 1099 and
    // 1100, stand on either side of a change of layout, so that both are measured at their
    // tightest and widest.
    for (const int width : {800, 899, 900, 1099, 1100, 1280, 1366})
        for (const int height : {600, 700, 768, 800, 900, 1000}) sizes.emplace_back(width, height);
    for (const QSize size : sizes) {
        // The same sheet is resized without being drawn anew, so this also checks that the charts
        // follow a window that shrinks or grows.
        sheet->resize(size);
        // The widget has its new size at once, but the page learns of it later, in another
        // process. Measuring before the page itself reports, say, "960x1040" would judge the
        // layout of the size before. It is an ASSERT because the measurements would mean nothing
        // without it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return evaluate(*sheet, "`${innerWidth}x${innerHeight}`").toString() ==
                       QString("%1x%2").arg(size.width()).arg(size.height());
            },
            30'000));
        // The charts follow their boxes a frame later.
        QStringList found;
        // Measures the page as it stands at the moment. Positions are compared with half a pixel
        // to spare and scroll sizes with one, as the browser rounds the latter to whole pixels.
        // For a doughnut's total, the script takes the corner of the text farthest from the
        // centre: a corner 30 px across and 40 px down is 50 px away, and fits from an inner
        // radius of 49.5 px on.
        const auto fits = [&] {
            // A cut name passes if its box is at least twice its font size wide, room for a
            // character and the ellipsis: at 12 px, a name cut to 24 px is accepted and one cut to
            // 23 px is reported. In a ranking, a name of up to three characters must be whole
            // regardless.
            const QVariant result = evaluate(*sheet, misfits);
            // Kept outside the lambda, so that the message below can name what was still wrong at
            // the last attempt.
            found = result.toStringList();
            // A script that throws returns an invalid value, which turns into an empty list as
            // well. Without isValid() a broken script would pass for a page without misfits.
            return result.isValid() && found.isEmpty();
        };
        // Tries again until nothing is found or qWaitFor's default time is up, since a chart may
        // still be on its way to its new size. It is an EXPECT so that a misfit at one size does
        // not hide those at the sizes after it.
        EXPECT_TRUE(QTest::qWaitFor(fits)) << size.width() << " × " << size.height() << " px: " << PrintToString(found);
    }
    // Checked once at the end, so a warning from any of the sizes fails the page.
    EXPECT_THAT(host.warnings, IsEmpty());
}

// Pages that draw on the same kind of data share a ledger, but each case runs it into a host of
// its own, so none sees another's changes. A new page needs a ledger that fills its rankings with
// five rows and a day that takes in their dates.
INSTANTIATE_TEST_SUITE_P(
    All, PageWidth,
    Values(Page{"executive", full_trade, {2024, 3, 15}, open<w_view_boss_echarts>},
           Page{"sales", full_trade, {2024, 3, 15}, open<w_view_sale_echarts>},
           Page{"warehouse", wide_total_warehouse, {2024, 3, 15}, open<w_view_store_echarts>},
           Page{"production", long_ranks_factory, {2024, 3, 2}, open<w_view_make_echarts>},
           Page{"work_orders", long_ranks_factory, {2024, 3, 2}, open<w_view_make_task_main_echarts>}));

} // namespace
} // namespace dashboard
