/*
 * Edits the period and the category list that the warehouse board is drawn from. show_settings()
 * splits the stored text at ";" into rows of dw_1, and chosen_settings() joins those rows into one
 * text again. In between, the rows are the only record of the choice: w_product_sort_vm appends to
 * them through categories(), and delete_category() removes one.
 */
#include "boards/warehouse/w_dashpanel_date_store.h"

#include "boards/warehouse/templates.h"
#include "boards/warehouse/w_product_sort_vm.h"
#include "figures/period.h"

#include <QLabel>

namespace dashboard {

w_dashpanel_date_store::w_dashpanel_date_store(Host& host, QWidget* parent)
    : SettingsDialog(host, "store", SettingsColumns::warehouse, {1582, 1308}, parent) {
    add_period({55, 60, 402, 48}, {389, 44, 375}, period_names);
    add_default_page({855, 32, 695, 92});
    add<QLabel>("st_2", {55, 212, 402, 48}, "库存分类占比：");
    auto* cb_1 = add<uo_xpbutton>("cb_1", {475, 180, 361, 108}, host, "添加", "ico\\add.ico");
    auto* cb_3 = add<uo_xpbutton>("cb_3", {859, 180, 361, 108}, host, "删除", "ico\\delete.ico");
    dw_1 = add<u_dw>("dw_1", {55, 308, 1477, 684}, host, d_product_sort_vm_1);
    add_buttons({434, 1040, 343, 124}, {800, 1040, 343, 124}, "cb_2");

    connect(cb_1, &QPushButton::clicked, this, [this] { w_product_sort_vm(this->host, "dashpanel", this).respond(); });
    connect(cb_3, &QPushButton::clicked, this, &w_dashpanel_date_store::delete_category);
}

void w_dashpanel_date_store::show_settings(const Settings& settings) {
    show_period(settings.storedate);
    for (const QString& name : f_splite(settings.storesort, ';')) dw_1->model().InsertRow({name});
}

std::optional<std::vector<Assignment>> w_dashpanel_date_store::chosen_settings() {
    const datastore& rows = dw_1->rows();
    // The pie of w_view_store has five slices, so five rows pass and a sixth is refused. The empty
    // result comes with a warning, and the rows stay as they are.
    if (rows.RowCount() > 5) {
        host.f_showwarn("最多支持5个分类");
        return std::nullopt;
    }
    QString ls_storesort;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const QString name = rows.GetItem(row, "lvname").or_empty();
        if (name.contains(';')) { // it would come back as two categories
            host.f_showwarn("类别【" + name + "】的名称含有分隔符“;”，无法保存！");
            return std::nullopt;
        }
        // Each name is followed by the separator, the last one too: rows A and B give "A;B;", and
        // no rows give an empty text.
        ls_storesort += name + ';';
    }
    return {{{"storedate", chosen_period()}, {"storesort", ls_storesort}}};
}

void w_dashpanel_date_store::delete_category() {
    if (dw_1->rows().RowCount() == 0) return;
    // The current row is the one highlighted, and the first while there is none.
    const int row = dw_1->GetSelectedRow().value_or(0);
    const QString ls_id = dw_1->rows().GetItem(row, "lvname").or_empty();
    // Any answer other than 2 deletes the row, and only from the list on screen.
    if (host.f_showask("确定删除【" + ls_id + "】吗？", 2) != 2) dw_1->model().DeleteRow(row);
}

} // namespace dashboard
