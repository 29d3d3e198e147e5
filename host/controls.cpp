/*
 * Gives Qt widgets the names and behaviour that the sheets expect of the host's controls. The
 * number edit keeps its digits grouped by passing its own text through of_gettext() and
 * of_settext(), and the lists take their header colour from the host.
 */
#include "host/controls.h"

#include "platform/text.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace dashboard {

void set_background(QWidget& widget, Color color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, to_qcolor(color));
    palette.setColor(QPalette::WindowText, QColor(0x1F, 0x29, 0x37));
    widget.setPalette(palette);
    // A child widget does not paint its Window colour by itself.
    widget.setAutoFillBackground(true);
}

uo_xpddlb::uo_xpddlb(const QStringList& items, QWidget* parent) : QComboBox(parent) {
    addItems(items);
    // Qt selects the first item when items are added to an empty box.
    setCurrentIndex(-1);
}

void uo_xpddlb::SelectItem(const QString& item) {
    if (const int index = findText(item); index >= 0) setCurrentIndex(index);
}

uo_xpbutton::uo_xpbutton(const Host& host, const QString& text, const QString& picture, QWidget* parent)
    : QPushButton(QIcon(resolve_path(host.gs_path, picture)), text, parent) {}

uo_xp_editmask::uo_xp_editmask(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::editingFinished, this, [this] { of_settext(of_gettext()); });
}

void uo_xp_editmask::of_setmask(MaskType, const QString& mask) {
    mask_ = mask;
    // Commas are allowed anywhere and do not count: "#,##0" has four places, so up to four digits
    // fit. An empty edit is acceptable too, so editingFinished still comes and turns it into 0.
    const QRegularExpression digits(QString(R"(,*(\d,*){0,%1})").arg(mask.count('#') + mask.count('0')));
    setValidator(new QRegularExpressionValidator(digits, this));
}

void uo_xp_editmask::of_settext(const Text& text) {
    setText(format(Value(text).or_zero(), mask_));
}

vo_datawindow::vo_datawindow(Host& host, const DataObject& data_object, QWidget* parent)
    : ListControl(data_object, parent), host_(host) {
    of_setstylexp();
}

u_dw::u_dw(Host& host, const DataObject& data_object, QWidget* parent) : vo_datawindow(host, data_object, parent) {
    view().horizontalHeader()->setStretchLastSection(true);
}

void u_dw::SelectRow(int row) {
    view().setCurrentIndex(model().index(row, 0));
}

std::optional<int> u_dw::GetSelectedRow() const {
    const QModelIndexList selected = view().selectionModel()->selectedRows();
    return selected.isEmpty() ? std::optional<int>() : selected.first().row();
}

m_dweditgrid::m_dweditgrid(QWidget* window) : QMenu(window) {
    // Queued, so the window's `ue_dwset` runs from the event loop after the menu's action has
    // returned. It is found by name and must be invokable.
    const auto post = [window] { QMetaObject::invokeMethod(window, "ue_dwset", Qt::QueuedConnection); };
    addAction("表格设置", window, post)->setData("glyphreport.dll:90");
}

} // namespace dashboard
