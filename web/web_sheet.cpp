#include "web/web_sheet.h"

#include "platform/text.h"

#include <QScopedValueRollback>

using namespace std::chrono_literals;

namespace dashboard {

WebSheet::WebSheet(Host& host, QString tag, QString page, QWidget* parent)
    : DashboardSheet(host, std::move(tag), {7890, 2700}, parent), page_(std::move(page)) {
    setMinimumSize(640, 400); // the page lays itself out for the room it has
    connect(&itiming, &QTimer::timeout, this, &WebSheet::uf_poll_webmsg);
    connect(&bridge_, &WebBridge::script_finished, this, &WebSheet::script_finished, Qt::QueuedConnection);
    // Queued: the warning is modal, and must not wait inside the browser's own call.
    const auto report = [this](const QString& reason) {
        this->host.f_showwarn("页面显示失败！\n" + reason);
        emit failed();
    };
    connect(&bridge_, &WebBridge::page_failed, this, report, Qt::QueuedConnection);
}

void WebSheet::ue_open() {
    ii_web = bridge_.PBWV_Create(this, resolve_path(host.gs_path, page_));
    if (ii_web <= 0) {
        host.show_error("错误", "WebView 创建失败，请确认已安装 WebView2 Runtime。");
        return emit failed();
    }
    follow_settings();
    itiming.start(200ms);
}

void WebSheet::ue_refsh() {
    const auto start = std::chrono::steady_clock::now();
    QString document;
    if (!load([&] { document = of_build_json(); })) return; // show_failure() tells when the page shows it
    build_time_ = std::chrono::steady_clock::now() - start;

    if (!bridge_.PBWV_IsReady(ii_web)) return;
    // A script that throws has no value.
    run_script("renderAll(" + document + "), true", Script::draws_document);
    sent_document_ = std::move(document);
}

void WebSheet::show_failure() {
    sent_document_.clear();
    if (!bridge_.PBWV_IsReady(ii_web)) return emit failed();
    run_script("typeof renderFailure === 'function' && (renderFailure(), true)", Script::clears_page);
}

void WebSheet::run_script(const QString& script, Script purpose) {
    scripts_.push(purpose);
    bridge_.PBWV_ExecuteScript(ii_web, script);
}

void WebSheet::script_finished(const QVariant& result) {
    if (scripts_.empty()) return;
    const Script purpose = scripts_.front();
    scripts_.pop();
    const bool done = result.toBool();
    if (purpose == Script::draws_document) {
        if (done) emit drawn(); // else the page has reported its error
    } else if (done || !scripts_.empty()) {
        emit failed(); // cleared, or a script that follows clears or draws it
    } else {
        // A page laid out by an earlier version, or a host's own, may know only renderAll.
        load_page_afresh();
    }
}

void WebSheet::load_page_afresh() {
    loading_afresh_ = true;
    bridge_.PBWV_Navigate(ii_web, resolve_path(host.gs_path, page_));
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
        // A page loaded afresh after a failure would only fail again, and again.
        if (std::exchange(loading_afresh_, false)) return emit failed();
        ue_refsh();
    }
}

} // namespace dashboard
