#pragma once

#include "boards/frame/dashboard_sheet.h"
#include "platform/web/bridge.h"

#include <QTimer>

#include <chrono>
#include <queue>

namespace dashboard {

/// The frame of a web sheet: it shows a page, polls the page's messages and answers them with one JSON document.
class WebSheet : public DashboardSheet {
    Q_OBJECT

public:
    /// Builds the whole document from the database.
    virtual QString of_build_json() = 0;

    /// What the page's `renderAll` received last; empty before that.
    const QString& sent_document() const { return sent_document_; }
    std::chrono::nanoseconds build_time() const { return build_time_; }

    // A host that treats all sheets alike calls these; a page has no use for them.
    void uf_setdata() {}
    void uf_setdata_table() {}
    void uf_refresh(uo_chart&) {}

    QSize sizeHint() const override { return {1760, 1000}; }

public slots:
    void ue_open() override;
    void ue_refsh() override;
    void ue_resize(QSize size) override;
    void ue_edit() override { ue_new(); }

signals:
    /// The page has drawn a document.
    void drawn();
    /// A document that was due will not be drawn, and the page shows no figure of an earlier one. The user is told why.
    void failed();

protected:
    /// `page` is relative to `gs_path`.
    WebSheet(Host& host, QString tag, QString page, QWidget* parent);

private:
    enum class Script { draws_document, clears_page };

    void uf_poll_webmsg();
    void answer(const QString& message);
    /// Clears the page, which then says that its data could not be loaded. A page without renderFailure is loaded
    /// afresh instead.
    void show_failure() override;
    void run_script(const QString& script, Script purpose);
    void script_finished(const QVariant& result);
    void load_page_afresh();

    QString page_;
    WebBridge bridge_;
    int ii_web = 0;
    QTimer itiming;
    bool polling_ = false;
    std::queue<Script> scripts_;  ///< What each script under way is for, in the order they run.
    bool loading_afresh_ = false; ///< Until the page that replaces one with old figures is ready.
    QString sent_document_;
    std::chrono::nanoseconds build_time_{};
};

} // namespace dashboard
