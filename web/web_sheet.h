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
    /// A document that was due will not be drawn. The user has been told why.
    void failed();

protected:
    /// `page` is relative to `gs_path`.
    WebSheet(Host& host, QString tag, QString page, QWidget* parent);

private:
    void uf_poll_webmsg();
    void answer(const QString& message);
    /// Clears the page, which then says that its data could not be loaded.
    void show_failure() override;
    void run_script(const QString& script, bool draws_document);

    QString page_;
    WebBridge bridge_;
    int ii_web = 0;
    QTimer itiming;
    bool polling_ = false;
    std::queue<bool> scripts_drawing_; ///< Whether each script under way draws a document, in the order they run.
    QString sent_document_;
    std::chrono::nanoseconds build_time_{};
};

/// Writes the page files that the folder "view" of `gs_path` lacks. Throws std::runtime_error when it cannot.
void lay_out_pages(const QString& gs_path);

} // namespace dashboard
