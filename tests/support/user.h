#pragma once

#include "platform/value.h"

#include <QWidget>

// What a user does with a sheet, and sees on it.

namespace dashboard {

/// The control of that name; throws when there is none.
template <typename Control>
Control& control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name);
    if (!found) throw std::runtime_error("no control " + name.toStdString());
    return *found;
}

void click(const QWidget& window, const QString& button);

/// Works the modal dialog that `open` brings up, and cancels it if it is still open afterwards.
void in_dialog(const std::function<void()>& open, const std::function<void(QWidget& dialog)>& work);
/// Works the modal dialogs that `open` brings up one after the other, each with the next of `works`.
void in_dialogs(const std::function<void()>& open, const std::vector<std::function<void(QWidget& dialog)>>& works);

/// Right-clicks a control, picks the item of that text, if any, and lets its event run. Answers the items on offer.
QStringList right_click(const QWidget& sheet, const QString& name, const QString& item = {});

/// A named text of the sheet's canvas.
QString canvas_text(const QWidget& sheet, const QString& name);

/// One column of a list, from top to bottom.
Row list_column(const QWidget& sheet, const QString& list, const QString& column);

} // namespace dashboard
