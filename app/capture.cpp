#include "app/capture.h"

#include "app/dump.h"
#include "platform/files.h"
#include "web/web_sheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImageReader>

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
}

/// The picture of `sheet` in the format of the screenshot. A writer shrinks a picture that its format cannot hold
/// to one that it can, as .ico does to 256 pixels, so the size is read back.
QByteArray encoded_picture(QWidget& sheet, const Options& options) {
    const QImage picture = settled_picture(sheet);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    const QByteArray format = options.screenshot_format;
    const auto cannot = [&](const QString& reason) {
        return std::runtime_error(("cannot write " + options.screenshot + ": " + reason).toStdString());
    };
    if (!picture.save(&buffer, format.constData())) throw cannot("the picture cannot be encoded");
    buffer.close();
    QImageReader written(&buffer, format);
    const QSize size = written.size().isValid() ? written.size() : written.read().size();
    if (size != picture.size())
        throw cannot(QString("the %1 format cannot hold a picture of %2 × %3 pixels")
                         .arg(format)
                         .arg(picture.width())
                         .arg(picture.height()));
    return encoded;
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
    // Both are made before either is written, so that a picture that cannot be had leaves no dump either.
    const QByteArray dump = dump_of(*sheet.widget, sheet.statements, sheet.load_ms).toUtf8() + '\n';
    const QByteArray picture = options.screenshot.isEmpty() ? QByteArray() : encoded_picture(*sheet.widget, options);
    if (!options.dump.isEmpty()) write(options.dump, dump);
    if (!options.screenshot.isEmpty()) write(options.screenshot, picture);
}

} // namespace dashboard
