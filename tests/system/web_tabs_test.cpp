/*
 * Opens web sheets as tabs of a real main window and checks what they leave behind, how they share
 * a tab with the classic sheet of the same title, what an empty page reports, and that the native
 * window survives them. The WebTab tests run once for each web entry of the catalog, while the two
 * plain tests build their own host and window. Sheets load asynchronously, so the tests wait for
 * the drawn signal or a fixed time before they judge.
 */
#include "app/w_main.h"
#include "tests/support/x_server.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "web/web_sheet.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace dashboard {
namespace {

using namespace testing;

/// The browser engine rules out the leak sanitizer, so what is left behind is counted here.
class WebTab : public TestWithParam<CatalogEntry> {
protected:
    WebTab() { window.show(); }

    // The sheet belongs to its tab, so the pointer is good only until the tab is closed or its
    // sheet replaced.
    WebSheet* open() {
        window.open(GetParam());
        return tabs.currentWidget()->findChild<WebSheet*>();
    }

    // Acts on the first tab, as a click on its close button would. Deferred deletions normally
    // wait for the event loop; sending them here makes the widgets disappear before they are
    // counted.
    void close() {
        emit tabs.tabCloseRequested(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order matters: the window is built on the host and `tabs` is looked up in the window,
    // and destruction runs the other way round.
    CompanyHost host;
    w_main window{host, parent_order};
    QTabWidget& tabs = *window.findChild<QTabWidget*>();
};

TEST_P(WebTab, LeavesNothingBehindWheneverItIsClosed) {
    const auto open_until_drawn = [&] { return QSignalSpy(open(), &WebSheet::drawn).wait(60'000); };
    ASSERT_TRUE(open_until_drawn());
    close();
    // Counted after one complete round, so widgets that are created once and then kept do not look
    // like a leak.
    const qsizetype widgets = QApplication::allWidgets().size();

    // 0, 20 and 100 ms close the sheet before its first poll; 210, 420 and 630 ms close it just
    // after the first, second and third.
    for (const int milliseconds : {0, 20, 100, 210, 420, 630}) { // the sheet polls its page every 200
        open();
        QTest::qWait(milliseconds);
        close();
    }
    EXPECT_TRUE(open_until_drawn());
    close();

    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_THAT(host.warnings, IsEmpty());
}

// Both sheets go by the same key, so opening one replaces the other in the single tab, in either
// direction.
TEST_P(WebTab, TakesTurnsWithItsClassicTwin) {
    const auto twin = std::ranges::find_if(catalog(), [](const CatalogEntry& entry) {
        return entry.form == CatalogEntry::classic && qstrcmp(entry.title, GetParam().title) == 0;
    });
    ASSERT_NE(twin, catalog().end()) << "a classic sheet of the same title";
    window.open(*twin);
    const WebSheet* sheet = open();
    // Copied while the sheet exists, since the key is still needed after the twin has taken its
    // place.
    const QString key = sheet->tag;
    EXPECT_EQ(tabs.count(), 1) << key.toStdString();
    EXPECT_EQ(window.of_find_item(key).value().ido_object, sheet);

    window.open(*twin);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_FALSE(qobject_cast<WebSheet*>(window.of_find_item(key).value().ido_object));

    close();
    EXPECT_FALSE(window.of_find_item(key));
}

INSTANTIATE_TEST_SUITE_P(All, WebTab, classes_of({CatalogEntry::web}));

TEST(WebTabOfABrokenPage, SaysWhichFileOnceAndCanBeClosed) {
    CompanyHost host;
    // Truncating empties the page, and the temporary QFile closes it again before the window opens
    // the sheet.
    ASSERT_TRUE(QFile(host.gs_path + "view/store.html").open(QIODevice::WriteOnly | QIODevice::Truncate));
    w_main window{host, parent_order};
    window.show();
    auto& tabs = *window.findChild<QTabWidget*>();
    window.open(*find_class("w_view_store_echarts"));
    QTest::qWait(500); // two ticks of the polling timer
    // ElementsAre accepts exactly one warning, so a second one from the later tick would fail the
    // test.
    EXPECT_THAT(host.warnings, ElementsAre("页面显示失败！\nview/store.html 是空文件"));
    ASSERT_EQ(tabs.count(), 1);
    emit tabs.tabCloseRequested(0);
    EXPECT_EQ(tabs.count(), 0);
}

// The browser view must not have the window made anew, which would take its place, its size and whether it is
// maximized with it. Only a real window system makes it anew.
TEST(MainWindow, KeepsItsNativeWindowAndStateAroundAWebSheet) {
    if (runs_again_on_x_server()) return;
    CompanyHost host;
    w_main window{host, parent_order};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isMaximized()) << "on a screen smaller than the window";
    // A window made anew would get another winId, even if its state and geometry had been
    // restored.
    const auto state = [&] { return std::tuple(window.winId(), window.windowState(), window.geometry()); };
    const auto before = state();
    // The geometry of a maximized window does not tell the size it returns to, so that is kept
    // separately.
    const QRect normal = window.normalGeometry();
    auto& tabs = *window.findChild<QTabWidget*>();

    window.open(*find_class("w_view_make"));
    window.open(*find_class("w_view_make_echarts"));
    // Waiting for the drawing makes sure the browser view is really in the window before the
    // states are compared.
    ASSERT_TRUE(QSignalSpy(tabs.currentWidget()->findChild<WebSheet*>(), &WebSheet::drawn).wait(60'000));
    EXPECT_EQ(state(), before);
    window.open(*find_class("w_view_make"));
    emit tabs.tabCloseRequested(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(window.normalGeometry(), normal);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(normal)) << normal;
}

} // namespace
} // namespace dashboard
