#include "web/web_sheet.h"

#include "platform/files.h"
#include "platform/text.h"
#include "web/page_files.h"

#include <QDir>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace dashboard {
namespace {

/// A page of ours, and one of an earlier version, says where it says when it was updated. A page that has no such
/// place, as one whose script could not lay it out, shows the note alone.
QString status_script(const QString& note) {
    return QString(
               "(() => { const statuses = document.querySelectorAll('.updated');"
               " statuses.forEach((status) => { status.textContent = '%1'; status.classList.add('failed'); });"
               " if (statuses.length || !document.body) return;"
               " const alone = document.createElement('p');"
               " alone.style = 'margin: 3rem; color: #dc2626; font: bold 1.2rem sans-serif; text-align: center';"
               " alone.textContent = '%1';"
               " document.body.replaceChildren(alone); })()")
        .arg(note);
}

} // namespace

WebSheet::WebSheet(Host& host, QString tag, QString page, QWidget* parent)
    : DashboardSheet(host, std::move(tag), {7890, 2700}, parent), page_(std::move(page)) {
    setMinimumSize(640, 400); // the page lays itself out for the room it has
    connect(&itiming, &QTimer::timeout, this, &WebSheet::uf_poll_webmsg);
    // Queued: the warning is modal, and must not wait inside the browser's own call.
    const auto report = [this](const QString& reason, const QString& file, int line) {
        if (state_ == Page::failed) return; // what follows from a failure that the user has been told of
        const QString where = file.isEmpty() ? QString()
                              : line > 0     ? QString("%1 第 %2 行：").arg(name_of(file)).arg(line)
                                             : name_of(file) + "：";
        fail_page_for(where + reason, file);
    };
    connect(&bridge_, &WebBridge::page_failed, this, report, Qt::QueuedConnection);
    connect(
        &bridge_, &WebBridge::page_loaded, this,
        [this](bool ok) {
            if (state_ != Page::waiting) return;
            if (!ok) return fail_page_for(name_of(page_file()) + " 无法载入", {});
            check_page();
        },
        Qt::QueuedConnection);
}

void WebSheet::ue_open() {
    if (const std::optional<QString> fault = page_file_fault(page_file()))
        return fail_page({name_of(page_file()) + ' ' + *fault}, {page_file()});
    // Where the engine has started already, it has had what it needs.
    if (const int limit = open_file_limit(); limit < engine_open_files)
        return fail_page({QString("浏览器引擎无法启动：本程序最多只能同时打开 %1 个文件，至少要 %2 个（ulimit -n）")
                              .arg(limit)
                              .arg(engine_open_files)},
                         {});
    ii_web = bridge_.PBWV_Create(this, page_file());
    if (ii_web <= 0) {
        state_ = Page::failed;
        host.show_error("错误", "WebView 创建失败，请确认已安装 WebView2 Runtime。");
        return emit failed();
    }
    follow_settings();
    itiming.start(200ms);
}

void WebSheet::check_page() {
    bridge_.PBWV_ExecuteScript(ii_web, "typeof renderAll === 'function'", [this](const QVariant& is_page) {
        if (state_ != Page::failed && !is_page.toBool())
            fail_page_for(name_of(page_file()) + " 不是看板页面：没有定义 renderAll", page_file());
    });
}

void WebSheet::ue_refsh() {
    const auto start = std::chrono::steady_clock::now();
    QString document;
    if (!load([&] { document = of_build_json(); })) return; // show_failure() tells when the page shows it
    build_time_ = std::chrono::steady_clock::now() - start;

    if (!bridge_.PBWV_IsReady(ii_web)) return;
    state_ = Page::showing;
    // A script that throws has no value, and the page reports its error.
    bridge_.PBWV_ExecuteScript(ii_web, "renderAll(" + document + "), true", [this](const QVariant& done) {
        if (done.toBool()) emit drawn();
    });
    sent_document_ = std::move(document);
}

void WebSheet::show_failure() {
    sent_document_.clear();
    if (state_ == Page::failed || !bridge_.PBWV_IsReady(ii_web)) return emit failed();
    state_ = Page::failed;
    const QString script = "typeof renderFailure === 'function' && (renderFailure(), true)";
    bridge_.PBWV_ExecuteScript(ii_web, script, [this](const QVariant& cleared) {
        // A document sent since clears or draws the page.
        if (cleared.toBool() || state_ != Page::failed) return emit failed();
        // A page laid out by an earlier version, or a host's own, may know only renderAll, and shows no figure once
        // it has loaded again.
        say_failed_once_loaded("数据加载失败");
        bridge_.PBWV_Navigate(ii_web, page_file());
    });
}

void WebSheet::say_failed(const QString& note) {
    if (ii_web > 0) {
        bridge_.PBWV_ExecuteScript(ii_web, status_script(note));
    } else if (!layout()) {
        auto* alone = new QLabel(note);
        alone->setAlignment(Qt::AlignCenter);
        alone->setStyleSheet("color: #dc2626; font-weight: bold");
        (new QVBoxLayout(this))->addWidget(alone);
    }
    emit failed();
}

void WebSheet::say_failed_once_loaded(const QString& note) {
    connect(
        &bridge_, &WebBridge::page_loaded, this, [this, note] { say_failed(note); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

bool WebSheet::note_file_faults(QStringList& reasons, QStringList& files) const {
    bool found = false;
    for (const QString& file : bridge_.asked_files(ii_web)) {
        if (const std::optional<QString> fault = page_file_fault(file)) {
            reasons << name_of(file) + ' ' + *fault;
            files << file;
            found = true;
        }
    }
    return found;
}

void WebSheet::fail_page_for(const QString& reason, const QString& file) {
    QStringList reasons{reason}, files{file};
    note_file_faults(reasons, files);
    fail_page(reasons, files);
}

void WebSheet::fail_page(QStringList reasons, const QStringList& files) {
    state_ = Page::failed;
    sent_document_.clear();
    for (const QString& file : files)
        if (!file.isEmpty() && QFileInfo(file + ".new").isFile()) reasons << "本程序的版本在 " + name_of(file + ".new");
    reasons.removeDuplicates();

    if (bridge_.is_loading(ii_web)) {
        say_failed_once_loaded("页面显示失败");
    } else {
        say_failed("页面显示失败");
    }
    host.f_showwarn("页面显示失败！\n" + reasons.join('\n'));
}

QString WebSheet::page_file() const {
    return resolve_path(host.gs_path, page_);
}

QString WebSheet::name_of(const QString& file) const {
    const QDir folder(QDir(resolve_path(host.gs_path, ".")).absolutePath());
    return folder.relativeFilePath(QFileInfo(file).absoluteFilePath());
}

void WebSheet::ue_resize(QSize size) {
    DashboardSheet::ue_resize(size);
    bridge_.PBWV_Fit(ii_web);
}

void WebSheet::uf_poll_webmsg() {
    // The timer ticks on while a dialog or a warning is open.
    if (polling_) return;
    const QScopedValueRollback polling(polling_, true);
    while (bridge_.PBWV_PendingCount(ii_web) > 0) answer(bridge_.PBWV_GetMessage(ii_web, 8192));
}

void WebSheet::answer(const QString& message) {
    const auto has_type = [&](const char* type) { return message.contains(QString(R"("type":"%1")").arg(type)); };
    if (!has_type("refresh") && has_type("settings")) {
        if (ask_settings() == "OK") follow_settings();
    } else if (has_type("refresh")) {
        ue_refsh();
    } else if (has_type("ready")) {
        // A failed page, or one loaded afresh after a failure, would only fail again, and again.
        if (state_ == Page::failed) return;
        // By now it has asked for all of its files. One that it could not read, such as a style sheet, may fail no
        // script, and the page would show as it should not.
        QStringList reasons, files;
        if (state_ == Page::waiting && note_file_faults(reasons, files)) return fail_page(reasons, files);
        ue_refsh();
    }
}

} // namespace dashboard
