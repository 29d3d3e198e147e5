/*
 * Puts up a modal box with an editable list of parent orders, again and again, until it gets a
 * number that a work order bears or a cancel. The open orders are read once, and a refused number
 * goes back into the next box for correction. An SqlError stops neither step: without the list a
 * number can be typed, and without the lookup the number is let through.
 */
#include "app/parent_orders.h"

#include "figures/work_orders.h"
#include "platform/text.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace dashboard {
namespace {

QStringList offered_parent_orders(Host& host) try {
    return open_parent_orders(host.sqlca);
} catch (const SqlError& error) {
    host.f_showwarn("母工单读取失败！\n" + in_chinese(error.what())); // a number can still be typed
    return {};
}

std::optional<QString> ask_once(QWidget* parent, const QStringList& offered, const QString& preselected) {
    QDialog dialog(parent);
    dialog.setWindowTitle("装配工单");
    auto* number = new QComboBox;
    number->setObjectName("parent_order");
    number->setEditable(true);
    number->setInsertPolicy(QComboBox::NoInsert);
    number->setMinimumContentsLength(16);
    number->addItems(offered);
    // A number that is not in the list, such as one that was just refused, is put in as typed
    // text.
    if (const int index = number->findText(preselected); index >= 0)
        number->setCurrentIndex(index);
    else if (!preselected.isEmpty())
        number->setEditText(preselected);
    number->lineEdit()->selectAll(); // typing replaces the number offered
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // An empty number would open an empty sheet.
    const auto allow_ok = [=](const QString& text) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    };
    QObject::connect(number, &QComboBox::currentTextChanged, &dialog, allow_ok);
    // The signal comes only on a change, so the first state is set by hand: with nothing offered
    // and nothing preselected, OK starts disabled.
    allow_ok(number->currentText());

    auto* form = new QFormLayout(&dialog);
    form->addRow("母工单号：", number);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return number->currentText().trimmed();
}

} // namespace

std::optional<QString> ask_parent_order(Host& host, QWidget* parent, const QString& preselected) {
    const QStringList offered = offered_parent_orders(host);
    QString typed = preselected;
    while (true) {
        const std::optional<QString> number = ask_once(parent, offered, typed);
        // A cancel leaves here too, as nullopt and before any lookup.
        if (!number || names_work_order(host.sqlca, *number)) return number;
        host.f_showwarn("没有母工单 " + *number);
        typed = *number;
    }
}

bool names_work_order(Transaction& sqlca, const QString& number) try {
    return has_work_order(sqlca, number);
} catch (const SqlError&) {
    return true;
}

} // namespace dashboard
