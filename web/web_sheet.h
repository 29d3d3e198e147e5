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
    /// Where the page stands. A failed page shows no figure and is not sent a document when it says that it is ready,
    /// since it would only fail again; it is when it asks for a refresh.
    enum class Page { loading, ready, failed };

    void uf_poll_webmsg();
    void answer(const QString& message);
    /// Clears the page, which then says that its data could not be loaded. A page without renderFailure is loaded
    /// afresh instead.
    void show_failure() override;
    /// Has the page say `note` where it says when it was updated, and tells that it failed.
    void say_failed(const QString& note);
    /// The same once the page that is loading has loaded.
    void say_failed_once_loaded(const QString& note);
    /// Warns that the page does not come up: `reasons`, then what is wrong with the files that it asked for, then where
    /// ours is beside each of those and of `named_files` that the user has changed.
    void fail_page(QStringList reasons, QStringList named_files);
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
    Page state_ = Page::loading;
    QString sent_document_;
    std::chrono::nanoseconds build_time_{};
};

} // namespace dashboard
