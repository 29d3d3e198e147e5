#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace dashboard {

/// Readies a top-level widget that is not shown yet to hold browser views. Without this, the first view would make Qt
/// replace the window's native window, which takes its place, its size and whether it is maximized with it.
void prepare_for_views(QWidget& window);

/// Why the windows of the platform that runs cannot hold browser views, such as that it has no OpenGL; none where they
/// can. Such a window, once readied for them, would crash where it is first drawn.
std::optional<QString> views_cannot_be_shown();

/// The least limit of open files under which the browser engine starts, with room for the views of a window: under
/// some 70 it may end the program by a signal or hang as it starts, and each view keeps a few more open.
constexpr int engine_open_files = 256;

/// Embedded browser views, each known by an id. A view shows one local page and loads nothing from outside that page's
/// folder. All that the page is offered is `window.host.postMessage(text)`, whose texts wait in a queue.
class WebBridge : public QObject {
    Q_OBJECT

public:
    WebBridge();
    /// Releases the views.
    ~WebBridge() override;

    /// Creates a view that fills `parent` and loads the file `url`. Answers its id, or 0 on failure.
    int PBWV_Create(QWidget* parent, const QString& url);
    /// Whether the page can run scripts.
    bool PBWV_IsReady(int id) const;
    /// Whether the page is still loading; its page_loaded() is to come.
    bool is_loading(int id) const;
    /// Loads the file `url` afresh; the view is not ready until it has.
    void PBWV_Navigate(int id, const QString& url);
    /// Runs `js` in the page; `done` is then called, later, with its value, which is invalid when it threw.
    void PBWV_ExecuteScript(int id, const QString& js, std::function<void(const QVariant&)> done = {});
    int PBWV_PendingCount(int id) const;
    /// Takes the oldest message from the queue and answers its first `buflen` characters.
    QString PBWV_GetMessage(int id, int buflen);
    void PBWV_Fit(int id);
    /// The local files that the page has asked for so far, itself first, whether they could be read or not.
    QStringList asked_files(int id) const;

signals:
    /// The page has loaded, or could not be; a page loaded afresh tells again.
    void page_loaded(bool ok);
    /// A script threw, or the browser died. `file` is the local file of the script and `line` its line, where known.
    void page_failed(const QString& reason, const QString& file, int line);

private:
    class View;

    View* view(int id) const;

    std::map<int, std::unique_ptr<View>> views_;
};

} // namespace dashboard
