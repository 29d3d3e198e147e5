/*
 * Searches the categories by name and copies the ticked ones into a list of another window.
 * query() fills dw_1, at opening and on each search; choose() walks its rows, asks target() for
 * the receiving list and appends the names that are not there yet. currow holds the highlighted
 * row for the arrow keys: query() sets it back to the first row, and move_highlight() moves it
 * within the list.
 */
#include "boards/warehouse/w_product_sort_vm.h"

#include "boards/warehouse/templates.h"
#include "boards/warehouse/w_dashpanel_date_store.h"
#include "platform/text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace dashboard {
namespace {

// Compares with the rows as they are at the call. choose() appends while it loops, so a name
// ticked twice is found the second time.
bool has_category(const datastore& list, const Value& name) {
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.GetItem(row, "lvname") == name) return true;
    return false;
}

} // namespace

w_product_sort_vm::w_product_sort_vm(Host& host, Text flag, QWidget* parent)
    : w_windows_ancestor(host, "选择料材类别", {2066, 1624}, parent), ls_flag(std::move(flag)) {
    add<QLabel>("st_1", {23, 36, 571, 72}, "请输入类别名称查询：");
    dw_1 = add<u_dw>("dw_1", {32, 148, 1952, 1340}, host, d_product_sort_vm);
    auto* cb_1a = add<uo_xpbutton>("cb_1a", {1550, 24, 334, 96}, host, "选择(&S)", "ico\\ok.ico");
    auto* cb_1 = add<uo_xpbutton>("cb_1", {1189, 24, 334, 96}, host, "查询(&Q)", "ico\\find.ico");
    sle_name = add<uo_xp_textbox>("sle_name", {571, 24, 603, 88});

    // Enter in the search box would otherwise go on to press one of them.
    cb_1->setAutoDefault(false);
    cb_1a->setAutoDefault(false);
    dw_1->of_setdw();
    dw_1->view().installEventFilter(this);

    connect(cb_1, &QPushButton::clicked, this, &w_product_sort_vm::query);
    connect(sle_name, &QLineEdit::returnPressed, this, &w_product_sort_vm::query);
    connect(cb_1a, &QPushButton::clicked, this, &w_product_sort_vm::choose);
    connect(dw_1, &ListControl::rbuttondown, this, &w_product_sort_vm::show_menu);
}

void w_product_sort_vm::ue_color_change(Color al_new_bck_color) {
    w_windows_ancestor::ue_color_change(al_new_bck_color);
    note_theme_color(host);
    dw_1->of_setstylexp();
}

void w_product_sort_vm::ue_dwset() {
    host.open_table_settings(*dw_1);
    dw_1->of_setdw();
}

bool w_product_sort_vm::eventFilter(QObject* watched, QEvent* event) {
    // The cast holds only for key presses; other events get 0, which is neither arrow, and go on
    // to the base class.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key != Qt::Key_Up && key != Qt::Key_Down) return w_windows_ancestor::eventFilter(watched, event);
    move_highlight(key == Qt::Key_Up ? -1 : 1);
    // The arrow is consumed even at either end of the list, so the view does not move a current
    // row of its own beside currow.
    return true;
}

void w_product_sort_vm::query() try {
    if (!host.sqlca.keep_alive()) return host.f_showwarn("连接服务器失败！");
    dw_1->Retrieve(host.sqlca, {sle_name->of_gettext().trimmed()});
    // The old position may lie beyond a shorter result, so the highlight starts again at the first
    // row.
    currow = 0;
    dw_1->SelectRow(currow);
    dw_1->setFocus();
} catch (const SqlError& error) {
    host.f_showwarn("数据加载失败！\n" + in_chinese(error.what()));
}

void w_product_sort_vm::choose() {
    const datastore& rows = dw_1->rows();
    if (rows.RowCount() == 0) return host.f_showwarn("没有类别");

    ListControl* const list = target();
    // Without a target the loop body never runs, and the picker just closes.
    for (int row = 0; list && row < rows.RowCount(); ++row) {
        if (rows.GetItemString(row, "mcheck") != "1") continue;
        const Value ls_lvname = rows.GetItem(row, "lvname");
        if (has_category(list->rows(), ls_lvname)) {
            host.f_showinfo("【" + ls_lvname.or_empty() + "】的类别已添加过，本次略过！");
            dw_1->model().SetItem(row, "mcheck", "0");
        } else {
            list->model().SetItem(list->model().InsertRow({}), "lvname", ls_lvname);
        }
    }
    accept();
}

void w_product_sort_vm::move_highlight(int rows) {
    // With three rows, going down from row 2 gives 3 and is refused; with no rows both directions
    // are refused.
    if (currow + rows < 0 || currow + rows >= dw_1->rows().RowCount()) return;
    currow += rows;
    dw_1->SelectRow(currow);
}

void w_product_sort_vm::show_menu(QPoint screen_position) {
    m_dweditgrid lm_popu(this);
    host.of_loadimagesfrommenu(lm_popu);
    lm_popu.exec(screen_position);
}

ListControl* w_product_sort_vm::target() const {
    // Any flag but "dashpanel" leads to the host's list; the cast below gives null when the parent
    // is another kind of window.
    if (ls_flag != "dashpanel") return host.nav_setup_dw_2();
    const auto* settings = qobject_cast<w_dashpanel_date_store*>(parentWidget());
    return settings ? settings->categories() : nullptr;
}

} // namespace dashboard
