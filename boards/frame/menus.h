#pragma once

#include "host/host.h"

#include <QMenu>

namespace dashboard {

/// A pop-up menu whose items post events to a sheet. It finds the sheet by its tag when an item is chosen, so a sheet
/// that has been closed meanwhile gets nothing.
class SheetMenu : public QMenu {
public:
    /// Returns when the user has chosen an item or dismissed the menu.
    void PopMenu(QPoint screen_position);

protected:
    /// The menu and its items are named as the host knows them.
    SheetMenu(Host& host, const char* name, QString winname);

    QAction* add_item(const char* name, const QString& text, int icon, const QByteArray& event);

private:
    Host& host_;
    QString winname_;
};

/// The menu of a list. `flag` names the sheet's event for this list's table settings.
class m_dwedit_view : public SheetMenu {
public:
    m_dwedit_view(Host& host, QString winname, const QByteArray& flag);
};

/// The menu of a canvas or a task board.
class m_dwedit_view_refsh : public SheetMenu {
public:
    m_dwedit_view_refsh(Host& host, QString winname);

    QAction* const m_刷新数据;
    QAction* const m_参数设置; ///< Hidden until a sheet shows it.
};

} // namespace dashboard
