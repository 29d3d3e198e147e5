#include "platform/web/bridge.h"

#include "platform/files.h"

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QQueue>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

namespace dashboard {
namespace {

/// Messages travel as console lines with this mark, so that the page is given no object of ours.
constexpr QStringView message_mark = u"host.postMessage:";

/// The offscreen platform has no OpenGL, and the engine draws in software there.
bool draws_in_software() {
    return QGuiApplication::platformName() == "offscreen";
}

/// The engine reads these when the first view is made. Its log stays off standard error, which is for what the user
/// must know, unless the user's own QTWEBENGINE_CHROMIUM_FLAGS ask for it: they come last, and so prevail.
void prepare_engine() {
    [[maybe_unused]] static const bool prepared = [] {
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // it refuses to start as root otherwise
        QByteArray flags = "--log-level=3";
        if (draws_in_software()) {
            qputenv("QT_QUICK_BACKEND", "software");
            flags += " --disable-gpu";
        }
        return qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + ' ' + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    }();
}

QWebEngineScript host_object() {
    QWebEngineScript script;
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(
        QString("window.host = Object.freeze({postMessage: (text) => console.log('%1' + text)});").arg(message_mark));
    return script;
}

/// Also notes the files that the page asks for, so that a page that fails can be told by them.
class FolderOnly : public QWebEngineUrlRequestInterceptor {
public:
    explicit FolderOnly(const QString& folder) : folder_(folder + '/') {}

    void interceptRequest(QWebEngineUrlRequestInfo& request) override {
        const QString file = QDir::cleanPath(request.requestUrl().toLocalFile());
        const bool inside = file.startsWith(folder_);
        // The engine would wait on a pipe for a writer, and the page would never finish loading.
        request.block(!inside || is_stream(file));
        if (inside && !asked.contains(file)) asked << file;
    }

    QStringList asked;

private:
    QString folder_;
};

class Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile& profile, QUrl home, WebBridge& bridge)
        : QWebEnginePage(&profile), home_(std::move(home)), bridge_(bridge) {
        settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        scripts().insert(host_object());
        connect(this, &Page::loadFinished, [this](bool ok) {
            ready |= ok;
            emit bridge_.page_loaded(ok);
        });
        connect(this, &Page::renderProcessTerminated, [this](RenderProcessTerminationStatus status) {
            ready = false;
            if (status != NormalTerminationStatus) emit bridge_.page_failed("the browser has stopped", {}, 0);
        });
        load(home_);
    }

    bool ready = false;
    QQueue<QString> messages;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return url.toLocalFile() == home_.toLocalFile();
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int line,
                                  const QString& source) override {
        if (text.startsWith(message_mark)) {
            ready = true;
            messages.enqueue(text.mid(message_mark.size()));
        } else if (level == ErrorMessageLevel) {
            const QUrl url(source);
            emit bridge_.page_failed(text, url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString(), line);
        }
    }

private:
    QUrl home_;
    WebBridge& bridge_;
};

} // namespace

/// The members stand in the order in which they need each other.
class WebBridge::View {
public:
    View(QWidget* parent, const QFileInfo& file, WebBridge& bridge)
        : interceptor(file.absolutePath()),
          page(profile, QUrl::fromLocalFile(file.absoluteFilePath()), bridge),
          widget(parent) {
        profile.setUrlRequestInterceptor(&interceptor);
        widget.setPage(&page);
        widget.setContextMenuPolicy(Qt::NoContextMenu);
    }

    FolderOnly interceptor;
    QWebEngineProfile profile; ///< Off the record: nothing is kept on disk.
    Page page;
    QWebEngineView widget;
};

void prepare_for_views(QWidget& window) {
    if (draws_in_software()) return;
    // A view composes its page through OpenGL, and so must the window that holds it. A window made while it holds an
    // OpenGL widget is made for that, and stays so.
    const std::unique_ptr<QOpenGLWidget> composed(new QOpenGLWidget(&window));
    composed->hide();
    window.winId();
}

std::optional<QString> views_cannot_be_shown() {
    if (draws_in_software()) return std::nullopt;
    if (QOpenGLContext context; !context.create()) return "it has no OpenGL, which the web sheets are drawn with";
    return std::nullopt;
}

WebBridge::WebBridge() = default;
WebBridge::~WebBridge() = default;

int WebBridge::PBWV_Create(QWidget* parent, const QString& url) {
    const QFileInfo file(url);
    if (!file.isFile() || !file.isReadable()) return 0;
    prepare_engine();

    const int id = int(views_.size()) + 1;
    views_[id] = std::make_unique<View>(parent, file, *this);
    PBWV_Fit(id);
    views_[id]->widget.show();
    return id;
}

bool WebBridge::PBWV_IsReady(int id) const {
    return view(id) && view(id)->page.ready;
}

bool WebBridge::is_loading(int id) const {
    return view(id) && view(id)->page.isLoading();
}

void WebBridge::PBWV_Navigate(int id, const QString& url) {
    if (!view(id)) return;
    view(id)->page.ready = false;
    view(id)->page.load(QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath()));
}

void WebBridge::PBWV_ExecuteScript(int id, const QString& js, std::function<void(const QVariant&)> done) {
    if (!view(id)) return;
    // A page that is destroyed calls back too. Queued: what follows may be modal, and must not wait inside the
    // browser's own call.
    view(id)->page.runJavaScript(js, [page = QPointer(&view(id)->widget), done, this](const QVariant& result) {
        if (page && done)
            QMetaObject::invokeMethod(
                this, [done, result] { done(result); }, Qt::QueuedConnection);
    });
}

int WebBridge::PBWV_PendingCount(int id) const {
    return view(id) ? int(view(id)->page.messages.size()) : 0;
}

QString WebBridge::PBWV_GetMessage(int id, int buflen) {
    return PBWV_PendingCount(id) > 0 ? view(id)->page.messages.dequeue().left(buflen) : QString();
}

void WebBridge::PBWV_Fit(int id) {
    if (view(id)) view(id)->widget.setGeometry(view(id)->widget.parentWidget()->rect());
}

QStringList WebBridge::asked_files(int id) const {
    return view(id) ? view(id)->interceptor.asked : QStringList();
}

WebBridge::View* WebBridge::view(int id) const {
    const auto found = views_.find(id);
    return found != views_.end() ? found->second.get() : nullptr;
}

} // namespace dashboard
