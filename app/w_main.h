#pragma once

#include "app/catalog.h"

#include <QMainWindow>

class QActionGroup;
class QLabel;
class QTabWidget;

namespace dashboard {

/// How large the main window starts on a screen, and whether maximized.
struct WindowPlace {
    QSize size; ///< Without the frame; the size that the window is restored to when it is maximized.
    bool maximized;
};

/// The preferred size where the screen's available area holds it with the frame. Where it does not, the window is
/// maximized, and is restored to the size that fills the area with the frame.
WindowPlace place_on_screen(QSize preferred, QSize available, const QMargins& frame);

/// The host's main window: a menu of the sheets, the tab strip that shows them, and the wait tip.
class w_main : public QMainWindow {
    Q_OBJECT

public:
    /// `parent_order` is what the assembly sheets are opened with.
    w_main(Host& host, QString parent_order);

    /// Opens a class as a page, in place of the page with the same tag.
    void open(const CatalogEntry& entry) { open_page(entry, parent_order_); }
    /// Opens a class that the user has chosen from the menu. A sheet of one parent order asks for the order first,
    /// offering the one shown, else the command line's; a cancel opens nothing.
    void open_for_user(const CatalogEntry& entry);
    /// Opens the class that the program starts with, which asks for a parent order only if the command line gave none.
    void open_first(const CatalogEntry& entry);
    std::optional<TabItem> of_find_item(const QString& key) const;

    void set_theme(int theme);
    /// Takes the theme that was chosen last, kept in the application folder; an unknown one leaves the theme as it is.
    void restore_theme();
    /// Raises the event by which a sheet restores a lost connection.
    void keep_alive();

    void show_wait_tip(const QString& text);
    void hide_wait_tip();

private:
    void open_page(const CatalogEntry& entry, const QString& parent_order);
    QString shown_parent_order() const;
    void choose_theme(int theme);
    void add_menus();
    void close_page(int index);
    /// Null for the panel.
    u_sheet_ancestor_toolbar* sheet_at(int index) const;

    Host& host_;
    QString parent_order_;
    QTabWidget* u_tabstrip;
    QLabel* w_tipsabc;
    QActionGroup* themes_;
};

} // namespace dashboard
