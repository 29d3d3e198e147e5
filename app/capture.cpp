#include "app/capture.h"

#include "app/dump.h"
#include "platform/files.h"
#include "web/web_sheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>

using namespace std::chrono_literals;

namespace dashboard {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

void open_and_await_page(Host& host, WebSheet& sheet) {
    QEventLoop waiting;
    QObject::connect(&sheet, &WebSheet::drawn, &waiting, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&sheet, &WebSheet::failed, &waiting, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(120s, &waiting, [&] {
        host.f_showwarn("页面没有响应！");
        waiting.quit();
    });
    sheet.ue_open();
    waiting.exec();
}

/// A page's pixels follow its script after some frames.
QImage settled_picture(QWidget& sheet) {
    QImage picture = sheet.grab().toImage();
    if (!qobject_cast<WebSheet*>(&sheet)) return picture;
    for (int looks = 0, unchanged = 0; unchanged < 5 && looks < 50; ++looks) {
        QEventLoop pause;
        QTimer::singleShot(100ms, &pause, &QEventLoop::quit);
        pause.exec();
        const QImage earlier = std::exchange(picture, sheet.grab().toImage());
        unchanged = picture == earlier ? unchanged + 1 : 0;
    }
    return picture;
}

/// Over an earlier file, which stays as it was where this one cannot be written.
void write(const QString& path, const QByteArray& content) {
    if (const std::optional<QString> failure = write_file(path, content))
        throw std::runtime_error(("cannot write " + path + ": " + *failure).toStdString());
    give_own_name(path);
}

} // namespace

LoadedSheet load_sheet(Host& host, const CatalogEntry& entry, const QString& parent_order) {
    const int statements_before = host.sqlca.statement_count();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> widget(entry.create(host, parent_order));
    widget->resize(widget->sizeHint().expandedTo(widget->minimumSize()));

    Milliseconds load_time;
    if (auto* web = qobject_cast<WebSheet*>(widget.get())) {
        web->show();
        open_and_await_page(host, *web);
        load_time = web->build_time();
    } else {
        if (auto* sheet = qobject_cast<u_sheet_ancestor_toolbar*>(widget.get())) sheet->ue_open();
        QCoreApplication::sendPostedEvents(widget.get(), QEvent::MetaCall);
        load_time = std::chrono::steady_clock::now() - start;
        widget->show();
    }
    return {std::move(widget), host.sqlca.statement_count() - statements_before, load_time.count()};
}

void capture(const LoadedSheet& sheet, const Options& options) {
    if (!options.dump.isEmpty())
        write(options.dump, dump_of(*sheet.widget, sheet.statements, sheet.load_ms).toUtf8() + '\n');
    if (!options.screenshot.isEmpty()) {
        QByteArray picture;
        QBuffer encoded(&picture);
        if (!settled_picture(*sheet.widget).save(&encoded, options.screenshot_format.constData()))
            throw std::runtime_error(
                ("cannot write " + options.screenshot + ": the picture cannot be encoded").toStdString());
        write(options.screenshot, picture);
    }
}

} // namespace dashboard
