/*
 * Wires two side-by-side lists into one sheet and computes the progress cells of their rows. A
 * right click records its list in `clicked_` before the menu opens, and `ue_export` then exports
 * that list.
 */
#include "boards/frame/two_list_sheet.h"

#include "figures/progress.h"

namespace dashboard {

void TwoListSheet::attach_lists(vo_datawindow* left, vo_datawindow* right) {
    // The left list counts as clicked from the start, so an export before any right click has a
    // list to work on.
    clicked_ = left_ = left;
    right_ = right;
    inv_resize.of_register(left, 0, 0, 0, 100);
    inv_resize.of_register(right, 0, 0, 100, 100);
    attach_menu(left, "ue_dwset");
    attach_menu(right, "ue_dwset1");
}

datastore TwoListSheet::retrieve_lines(const DataObject& list, const QStringList& done, const QString& quantity) const {
    datastore rows{list};
    rows.Retrieve(host.sqlca);
    std::vector<int> done_columns;
    for (const QString& name : done) done_columns.push_back(rows.column_index(name));
    const int p_qty = rows.column_index(quantity), p_percent = rows.column_index("p_percent");

    for (int row = 0; row < rows.RowCount(); ++row) {
        Decimal sum;
        // A null counts as zero: done columns of 30 and null against a quantity of 40 go into
        // `progress` as 30 and 40.
        for (const int column : done_columns) sum += rows.GetItem(row, column).or_zero();
        rows.SetItem(row, p_percent, progress_cell(progress(sum, rows.GetItem(row, p_qty).or_zero())));
    }
    return rows;
}

void TwoListSheet::attach_menu(vo_datawindow* list, const QByteArray& flag) {
    connect(list, &ListControl::rbuttondown, this, [=, this](QPoint at) {
        clicked_ = list;
        show_list_menu(at, flag);
    });
}

} // namespace dashboard
