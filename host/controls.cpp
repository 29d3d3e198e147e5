#include "host/controls.h"

#include "platform/text.h"

namespace dashboard {

void set_background(QWidget& widget, Color color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, to_qcolor(color));
    palette.setColor(QPalette::WindowText, QColor(0x1F, 0x29, 0x37));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

uo_xpddlb::uo_xpddlb(const QStringList& items, QWidget* parent) : QComboBox(parent) {
    addItems(items);
    setCurrentIndex(-1);
}

void uo_xpddlb::SelectItem(const QString& item) {
    if (const int index = findText(item); index >= 0) setCurrentIndex(index);
}

uo_xpbutton::uo_xpbutton(const Host& host, const QString& text, const QString& picture, QWidget* parent)
    : QPushButton(QIcon(resolve_path(host.gs_path, picture)), text, parent) {}

vo_datawindow::vo_datawindow(Host& host, const DataObject& data_object, QWidget* parent)
    : ListControl(data_object, parent), host_(host) {
    of_setstylexp();
}

} // namespace dashboard
