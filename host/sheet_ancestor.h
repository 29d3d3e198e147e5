#pragma once

#include "host/host.h"
#include "host/resize_service.h"

namespace dashboard {

/// A page of the host's tab strip. Its events are slots, so that they can be raised by name.
class u_sheet_ancestor_toolbar : public QWidget {
    Q_OBJECT

public:
    /// The sheet's title, and its key in the tab strip.
    const QString tag;

    /// The design size.
    QSize sizeHint() const override { return inv_resize.design_size(); }
    /// Below the design size, the registered controls give up their room down to their own minimum; in a smaller
    /// window the sheet scrolls.
    QSize minimumSizeHint() const override { return inv_resize.smallest_size(*this); }

    /// Raises an event once the running one has ended.
    void PostEvent(const QByteArray& event);

public slots:
    /// The host raises it once, when the sheet has become a page.
    virtual void ue_open() {}
    virtual void ue_resize(QSize size) { inv_resize.resize(size); }
    virtual void ue_tabstrip_bck_color_changed(dashboard::Color al_new_bck_color);

    // The host's toolbar.
    virtual void ue_edit() {}
    virtual void ue_save() {}
    virtual void ue_delete() {}
    virtual void ue_custon01() {}

protected:
    /// The design size is in layout units.
    u_sheet_ancestor_toolbar(Host& host, QString tag, QSize design_size, QWidget* parent);

    void resizeEvent(QResizeEvent*) override { ue_resize(size()); }

    Host& host;
    pfc_n_cst_resize inv_resize;
};

} // namespace dashboard
