#pragma once

#include "host/controls.h"
#include "host/window_ancestor.h"

namespace dashboard {

/// The category picker. It appends the ticked categories to a list of another window, and closes without a text.
class w_product_sort_vm : public w_windows_ancestor {
    Q_OBJECT

public:
    /// With the flag "dashpanel" that window is `parent`, the warehouse settings; otherwise the host's `w_nav_setup`.
    w_product_sort_vm(Host& host, Text flag, QWidget* parent);

public slots:
    void ue_color_change(dashboard::Color al_new_bck_color) override;
    void ue_dwset();

private:
    void ue_open() override { query(); }
    /// Takes the list's arrow keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void query();
    void choose();
    void move_highlight(int rows);
    void show_menu(QPoint screen_position);
    /// Null when its window is not open.
    ListControl* target() const;

    Text ls_flag;
    u_dw* dw_1;
    uo_xp_textbox* sle_name;
    int currow = 0; ///< The row that the arrow keys move from; a click does not change it.
};

} // namespace dashboard
