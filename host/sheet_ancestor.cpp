/*
 * Sets up the common base of the sheets and passes on events and theme changes.
 */
#include "host/sheet_ancestor.h"

#include "host/controls.h"
#include "platform/canvas.h"

namespace dashboard {

u_sheet_ancestor_toolbar::u_sheet_ancestor_toolbar(Host& host, QString tag, QSize design_size, QWidget* parent)
    : QWidget(parent), tag(std::move(tag)), host(host), inv_resize(to_pixels(design_size)) {
    resize(sizeHint());
    set_background(*this, CanvasTemplate::background);
}

void u_sheet_ancestor_toolbar::PostEvent(const QByteArray& event) {
    QMetaObject::invokeMethod(this, event.constData(), Qt::QueuedConnection);
}

void u_sheet_ancestor_toolbar::ue_tabstrip_bck_color_changed(Color) {
    // The colour passed in is not used: the lists ask the host, so its theme must be changed
    // before this runs.
    for (vo_datawindow* list : findChildren<vo_datawindow*>()) list->of_setstylexp();
}

} // namespace dashboard
