#pragma once

#include "host/host.h"
#include "platform/list_control.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace dashboard {

/// Fills a widget with a colour, under dark text.
void set_background(QWidget& widget, Color color);

/// The host's drop-down list. It starts without a selection.
class uo_xpddlb : public QComboBox {
    Q_OBJECT

public:
    uo_xpddlb(const QStringList& items, QWidget* parent);

    /// Keeps the selection when there is no such item.
    void SelectItem(const QString& item);
    QString text() const { return currentText(); }
};

/// The host's button, with a picture from the application folder.
class uo_xpbutton : public QPushButton {
    Q_OBJECT

public:
    uo_xpbutton(const Host& host, const QString& text, const QString& picture, QWidget* parent);
};

/// The host's text box.
class uo_xp_textbox : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    QString of_gettext() const { return text(); }
};

/// The host's edit for a whole number that is not negative.
class uo_xp_editmask : public QLineEdit {
    Q_OBJECT

public:
    /// The one type of mask, and the alignments, by the host's codes.
    enum MaskType { numeric = 2 };
    enum Alignment { left = 0, right = 1 };

    explicit uo_xp_editmask(QWidget* parent);

    /// The edit takes as many digits as the mask has places, and shows them grouped by it.
    void of_setmask(MaskType type, const QString& mask);
    void of_align(Alignment alignment) { setAlignment(alignment == left ? Qt::AlignLeft : Qt::AlignRight); }
    /// Null, or a text that is no number, shows 0.
    void of_settext(const Text& text);
    /// The digits, without grouping.
    QString of_gettext() const { return text().remove(','); }

private:
    QString mask_;
};

/// The host's list: it follows the theme and the user's table settings.
class vo_datawindow : public ListControl {
    Q_OBJECT

public:
    vo_datawindow(Host& host, const DataObject& data_object, QWidget* parent);

    /// Applies the user's table settings.
    void of_setdw() { host_.of_apply_customization_user(*this, host_.gs_cuserid); }
    /// Applies the theme.
    void of_setstylexp() { set_header_color(to_qcolor(host_.theme_background())); }

private:
    Host& host_;
};

/// The host's list in a dialog, where the user works on one row at a time.
class u_dw : public vo_datawindow {
    Q_OBJECT

public:
    u_dw(Host& host, const DataObject& data_object, QWidget* parent);

    /// Highlights this row alone and scrolls to it.
    void SelectRow(int row);
    std::optional<int> GetSelectedRow() const;
};

/// The host's menu for a list in a dialog. Its item posts `ue_dwset` to that window.
class m_dweditgrid : public QMenu {
public:
    explicit m_dweditgrid(QWidget* window);
};

} // namespace dashboard
