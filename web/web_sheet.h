#pragma once

#include "boards/frame/dashboard_sheet.h"
#include "platform/web/bridge.h"

#include <QTimer>

#include <chrono>

namespace dashboard {

/// The frame of a web sheet: it shows a page, polls the page's messages and answers them with one JSON document.
class WebSheet : public DashboardSheet {
    Q_OBJECT

public:
    /// Builds the whole document from the database.
    virtual QString of_build_json() = 0;

    /// What the page's `renderAll` received last; empty before that, and once the page shows that it failed.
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
    /// Where the page stands, as far as the sheet has brought it; whether the view can run a script is the bridge's.
    enum class Page {
        /// It has been sent no document yet: it asks for the first when it says that it is ready.
        waiting,
        /// It shows, or draws, the last document that it was sent.
        showing,
        /// It shows that it failed, and no figure. It is sent a document only when the user asks for a refresh, not
        /// when it says that it is ready, since it would only fail again.
        failed,
    };

    void uf_poll_webmsg();
    void answer(const QString& message);
    /// Clears the page, which then says that its data could not be loaded. A page without renderFailure is loaded
    /// afresh instead.
    void show_failure() override;
    /// Has the page say `note` where it says when it was updated, or in its place where it has no such place, and
    /// tells that it failed. The sheet says it itself where it has no page.
    void say_failed(const QString& note);
    /// The same once the page that is loading has loaded.
    void say_failed_once_loaded(const QString& note);
    /// Adds what keeps each file that the page has asked for from being read to `reasons`, and the file to `files`.
    /// Answers whether there was any.
    bool note_file_faults(QStringList& reasons, QStringList& files) const;
    /// Warns that the page does not come up: `reasons`, then where ours is beside each of `files` that the user has
    /// changed.
    void fail_page(QStringList reasons, const QStringList& files);
    /// The same for `reason`, in `file` where it is not empty, and for what is wrong with the files that the page asked
    /// for.
    void fail_page_for(const QString& reason, const QString& file);
    QString page_file() const;
    /// The file as the user knows it, such as "view/dashboard.js".
    QString name_of(const QString& file) const;
    /// Fails a page that has loaded but cannot be sent a document.
    void check_page();

    QString page_;
    WebBridge bridge_;
    int ii_web = 0;
    QTimer itiming;
    bool polling_ = false;
    Page state_ = Page::waiting;
    QString sent_document_;
    std::chrono::nanoseconds build_time_{};
};

} // namespace dashboard
