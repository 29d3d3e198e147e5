/*
 * Drives a web sheet and a small page of its own through the messages that pass between them, and
 * checks what the sheet then builds, sends, signals and warns of. The sheet here notes its calls
 * in order and numbers its documents; the page keeps the numbers it was given, so the two lists
 * together tell which build reached which load of the page. Most tests begin with open(), which
 * leaves document 1 drawn and the calls emptied, then post messages and wait for the next drawing.
 * Where something must not happen, they wait 500 ms first, so that a late call or signal would
 * show.
 */
#include "tests/support/files.h"
#include "tests/support/page.h"
#include "tests/support/test_host.h"

#include <QDir>
#include <QTcpServer>
#include <QTest>

#include <gmock/gmock.h>

namespace dashboard {
namespace {

using namespace testing;

/// Notes what the frame asks of it.
class NotingSheet : public WebSheet {
public:
    explicit NotingSheet(Host& host) : WebSheet(host, "看板", "view\\page.html", nullptr) {}

    // Notes the call before it may throw, so a failed build still shows in calls. The number rises
    // only on success: after document 1, a failure followed by a success yields document 2, not 3.
    QString of_build_json() override {
        calls << "build";
        if (failures > 0) {
            --failures;
            throw std::runtime_error("no such table: main");
        }
        return R"({"number":)" + QString::number(++documents_) + '}';
    }

    QStringList calls;
    // Must be set before the page posts 'settings', as calling an empty std::function throws.
    std::function<QString()> dialog;
    int failures = 0; ///< Of the next documents.

private:
    // Reads a table so that a test can make the statement fail, and notes itself first so that a
    // failed attempt is still counted.
    void uf_init() override {
        calls << "init";
        host.sqlca.select("select * from dashpanel");
    }
    QString ask_settings() override {
        calls << "dialog";
        return dialog();
    }

    int documents_ = 0;
};

class WebFrame : public Test {
protected:
    WebFrame() { QDir(host.gs_path).mkdir("view"); }

    void write(const QString& name, const QByteArray& content) const { put_file(host.gs_path + name, content); }

    // The page must be written before the sheet opens, as it is loaded from that folder. It posts
    // 'ready' once loaded, which brings the first init and build. Taking the calls out by exchange
    // leaves an empty list, so a test sees only what it caused itself. An ASSERT here returns from
    // this method alone, hence the ASSERT_NO_FATAL_FAILURE around it in the tests.
    void open() {
        write("view/page.html", R"(<script>
            const received = [];
            const renderAll = (data) => received.push(data.number);
            const post = (...types) => types.forEach((type) => host.postMessage(JSON.stringify({type})));
            onload = () => post('ready');
        </script>)");
        sheet = host.open<NotingSheet>();
        // The spy counts only what is emitted after it is made, so this relies on the drawing
        // coming later, from the event loop.
        ASSERT_TRUE(QSignalSpy(sheet.get(), &WebSheet::drawn).wait(60'000));
        ASSERT_THAT(std::exchange(sheet->calls, {}), ElementsAre("init", "build"));
    }

    // Declared before the sheet, and so destroyed after it: the sheet holds a reference to its
    // host.
    TestHost host;
    std::unique_ptr<NotingSheet> sheet;
};

TEST_F(WebFrame, AnswersThreeMessagesAndDropsTheRest) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The first dialog is left with an empty answer and draws nothing; the second says "OK" and
    // brings init and build. A third dialog would find the list empty.
    QStringList answers{"", "OK"};
    sheet->dialog = [&] { return answers.takeFirst(); };

    // None of the first three texts is a message: one is empty, one has a space after the colon,
    // one a capital letter. The last names two types, and adds neither a third dialog nor a second
    // build to the calls.
    ASSERT_TRUE(draws_after(*sheet, R"(
        ['', '{"type": "refresh"}', '{"type":"Refresh"}'].forEach((text) => host.postMessage(text));
        post('settings', 'settings');
        host.postMessage('{"type":"settings","type":"refresh"}'))"));
    EXPECT_THAT(sheet->calls, ElementsAre("dialog", "dialog", "init", "build"));
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "1,2");
    EXPECT_THAT(host.warnings, IsEmpty());
}

TEST_F(WebFrame, KeepsMessagesWaitingWhileTheDialogIsOpen) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The refresh is posted from within the dialog, while the event loop still runs. Were it
    // answered at once, a "build" would stand between "dialog" and "init".
    sheet->dialog = [&] {
        evaluate(*sheet, "post('refresh')");
        QTest::qWait(500); // two ticks of the polling timer
        return "OK";
    };
    ASSERT_TRUE(draws_after(*sheet, "post('settings')"));
    EXPECT_THAT(sheet->calls, ElementsAre("dialog", "init", "build"));
}

TEST_F(WebFrame, WarnsOnceOfSettingsThatItCannotReadAndTriesAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    sheet->dialog = [] { return "OK"; };
    // Set only after open(), whose own init runs the same select and would otherwise use up the
    // failure.
    host.fail_statement(1);
    QSignalSpy failed(sheet.get(), &WebSheet::failed);

    // The page asks by itself after the dialog, and is drawn without the settings.
    ASSERT_TRUE(draws_after(*sheet, "post('settings', 'refresh')"));
    EXPECT_THAT(std::exchange(sheet->calls, {}), ElementsAre("dialog", "init", "build"));
    // The settings were not read, so a plain refresh runs init again before it builds; elsewhere a
    // refresh brings "build" alone. The page then holds 1 from open(), 2 drawn without the
    // settings, and 3.
    ASSERT_TRUE(draws_after(*sheet, "post('refresh')"));
    EXPECT_THAT(sheet->calls, ElementsAre("init", "build"));
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "1,2,3");
    EXPECT_THAT(failed, IsEmpty());
    EXPECT_THAT(host.warnings, SizeIs(1));
}

TEST_F(WebFrame, ReleasesItsPageWithAScriptUnderWay) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Taken while the sheet still lives; a QPointer turns null by itself once the page is
    // destroyed.
    const QPointer page = control<QWebEngineView>(*sheet, {}).page();
    // Starts a drawing whose result is still to come when the sheet goes on the next line.
    // Handling the events afterwards gives a late answer its chance to do harm.
    sheet->ue_refsh();
    sheet.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_THAT(host.warnings, IsEmpty());
}

TEST_F(WebFrame, LetsThePageReachNeitherTheNetworkNorOtherFiles) {
    ASSERT_NO_FATAL_FAILURE(open());
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    write("view/inside.js", "received.push('inside')");
    write("view/other.html", "<p>another page");
    // Lies beside the folder "view", but its path begins with the same letters, so comparing paths
    // by their beginning without the slash would let it in.
    write("viewer.js", "received.push('outside')");
    // Without a scheme, so that the page can put http: or ws: before the same address.
    evaluate(*sheet, QString("const server = '//127.0.0.1:%1/'").arg(server.serverPort()));

    // Loading and failing both settle a promise, so a refused request does not hold up the refresh
    // that ends the wait. The same file outside is asked for with plain and with encoded dots.
    ASSERT_TRUE(draws_after(*sheet, R"(
        const ended = (target) => new Promise((end) => { target.onload = target.onerror = end; });
        const load = (tag, src) => ended(document.head.appendChild(Object.assign(document.createElement(tag), {src})));
        Promise.allSettled([
            load('script', 'inside.js'), load('script', '../viewer.js'), load('script', '%2e%2e/viewer.js'),
            load('script', `http:${server}`), load('img', `http:${server}`), fetch(`http:${server}`, {mode: 'no-cors'}),
            ended(new WebSocket(`ws:${server}`)),
        ]).then(() => post('refresh')))"));

    // The delay gives the navigation time to begin before the refresh is posted. Had the page been
    // replaced, its list of numbers would be gone.
    for (const QString attempt : {"location = `http:${server}`", "location = 'other.html'", "open(`http:${server}`)"})
        ASSERT_TRUE(draws_after(*sheet, attempt + "; setTimeout(post, 100, 'refresh')")) << attempt.toStdString();

    EXPECT_FALSE(server.hasPendingConnections());
    // Document 2 follows the loads, and 3, 4 and 5 the three navigations. 'inside' shows that a
    // script beside the page does load, so the missing 'outside' is no accident.
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "1,inside,2,3,4,5");
}

TEST_F(WebFrame, TellsOfAScriptErrorAndCountsNothingAsDrawn) {
    ASSERT_NO_FATAL_FAILURE(open());
    QSignalSpy drawn(sheet.get(), &WebSheet::drawn);
    // With push set to null, renderAll throws a TypeError on the next document.
    evaluate(*sheet, "received.push = null; post('refresh')");
    ASSERT_TRUE(QSignalSpy(sheet.get(), &WebSheet::failed).wait(60'000));
    QTest::qWait(500); // two ticks of the polling timer
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_THAT(host.warnings[0].toStdString(), HasSubstr("TypeError"));
    EXPECT_THAT(drawn, IsEmpty());
}

// The test page knows renderAll only, as a page laid out by an earlier version or a host's own.
TEST_F(WebFrame, LoadsAPageWithoutRenderFailureAfreshAfterAFailureAndOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(open());
    QSignalSpy drawn(sheet.get(), &WebSheet::drawn), failed(sheet.get(), &WebSheet::failed);
    // The next build throws, and the page has no renderFailure to be told with, so it is loaded
    // again. Its list starts empty, and the 'ready' it posts on loading must not bring a second
    // build, or a lasting failure would go round for ever.
    sheet->failures = 1;
    evaluate(*sheet, "post('refresh')");
    ASSERT_TRUE(failed.wait(60'000));
    QTest::qWait(500);
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "") << "a figure of the load before";
    EXPECT_THAT(sheet->calls, ElementsAre("build")) << "the page that replaced it asks for nothing";
    EXPECT_THAT(failed, SizeIs(1));
    EXPECT_THAT(drawn, IsEmpty());
    EXPECT_EQ(sheet->sent_document(), "");
    ASSERT_THAT(host.warnings, SizeIs(1));
    EXPECT_TRUE(host.warnings[0].startsWith("数据加载失败！"));

    // The fresh page still answers when asked: the failed build used up no number, so it receives
    // 2 alone.
    ASSERT_TRUE(draws_after(*sheet, "post('refresh')"));
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "2");
}

TEST_F(WebFrame, DrawsADocumentThatFollowsAFailureAtOnce) {
    ASSERT_NO_FATAL_FAILURE(open());
    QSignalSpy drawn(sheet.get(), &WebSheet::drawn), failed(sheet.get(), &WebSheet::failed);
    sheet->failures = 1;
    // Both messages are posted together: the first build fails, the second succeeds before the
    // page is loaded afresh. The 1 still in the list proves that no reload came, even during the
    // wait below.
    ASSERT_TRUE(draws_after(*sheet, "post('refresh', 'refresh')"));
    QTest::qWait(500);
    EXPECT_EQ(evaluate(*sheet, "received.join()").toString(), "1,2") << "the page is the one it was";
    EXPECT_THAT(sheet->calls, ElementsAre("build", "build"));
    EXPECT_THAT(failed, SizeIs(1));
    EXPECT_THAT(drawn, SizeIs(1));
    EXPECT_EQ(sheet->sent_document(), R"({"number":2})");
}

TEST_F(WebFrame, StaysInertWithoutItsPageAndSaysWhichItIs) {
    // Made directly, with no page.html written, so that the spy is in place before ue_open()
    // fails.
    sheet = std::make_unique<NotingSheet>(host);
    QSignalSpy failed(sheet.get(), &WebSheet::failed);
    sheet->ue_open();
    EXPECT_THAT(failed, SizeIs(1));
    EXPECT_THAT(sheet->calls, IsEmpty());
    sheet->resize(900, 700);
    sheet->ue_refsh();
    EXPECT_EQ(sheet->sent_document(), "");
    // An exact list: neither resizing nor refreshing adds a second warning.
    EXPECT_THAT(host.warnings, ElementsAre("页面显示失败！\nview/page.html 不存在"));
}

} // namespace
} // namespace dashboard
