/*
 * Drives widgets with synthetic mouse, key and context-menu events, and reads back what a canvas
 * or list holds. Widgets are found by object name through control(), which throws when there is
 * none. A modal dialog or menu can hold up the call that opens it, so the work on it is put on a
 * timer beforehand and runs inside that call.
 */
#include "tests/support/user.h"

#include "platform/canvas.h"
#include "platform/list_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dashboard {

void click(const QWidget& window, const QString& button) {
    auto& target = control<QAbstractButton>(window, button);
    // Near the left edge, a check box or radio button wider than its label still takes the click;
    // its centre might not.
    QTest::mouseClick(&target, Qt::LeftButton, {}, {8, target.height() / 2});
}

void in_dialog(const std::function<void()>& open, const std::function<void(QWidget&)>& work) {
    in_dialogs(open, {work});
}

void in_dialogs(const std::function<void()>& open, const std::vector<std::function<void(QWidget&)>>& works) {
    const QWidget* const opener = QApplication::activeModalWidget();
    // Becomes null when the dialog is destroyed, so a later dialog at the same address still
    // counts as new.
    QPointer<QDialog> worked;
    std::size_t next = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == opener || dialog == worked) return;
        worked = dialog;
        // Counted before the work runs, because the work may spin an event loop in which this
        // timer fires again.
        if (++next == works.size()) look.stop();
        works[next - 1](*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    look.start(1);
    open();
    // The timer stops only when the last of the works is reached.
    EXPECT_FALSE(look.isActive()) << "only " << next << " of " << works.size() << " dialogs opened";
}

QStringList right_click(const QWidget& sheet, const QString& name, const QString& item) {
    QStringList offered;
    QTimer::singleShot(0, &sheet, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            offered << action->text();
            if (action->text() == item) menu->setActiveAction(action);
        }
        // Escape closes a menu without the wanted item, so that sendEvent below can return.
        QTest::keyClick(menu, offered.contains(item) ? Qt::Key_Return : Qt::Key_Escape);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
    QApplication::sendEvent(&control<QWidget>(sheet, name), &event);
    QApplication::processEvents();
    return offered;
}

QString canvas_text(const QWidget& sheet, const QString& name) {
    for (const CanvasText& text : control<Canvas>(sheet, "dw_1").texts())
        if (text.name == name) return text.text;
    throw std::runtime_error("no text " + name.toStdString());
}

Row list_column(const QWidget& sheet, const QString& list, const QString& column) {
    const datastore& rows = control<ListControl>(sheet, list).rows();
    Row values;
    for (int row = 0; row < rows.RowCount(); ++row) values.push_back(rows.GetItem(row, column));
    return values;
}

} // namespace dashboard
