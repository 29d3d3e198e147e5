/*
 * Exports a list as the user sees it: table_of() gathers the visible columns into an xls::Table,
 * workbook_file() turns that into bytes, and replace_file() writes them. Failures travel as
 * std::runtime_error up to of_dw2excel(), which shows them as a warning.
 */
#include "app/export/dw2excel.h"

#include "app/export/xls.h"
#include "platform/files.h"
#include "platform/list_control.h"
#include "platform/text.h"

#include <QHeaderView>
#include <QTableView>

namespace dashboard {
namespace {

/// Numbers keep all their places, whatever mask the list shows them with.
xls::Cell cell_of(const ListModel& model, const QModelIndex& index) {
    // Asked first, so that a cell with a bar is exported as its percentage and not as its
    // underlying value.
    if (const auto bar = model.progress(index)) return xls::Percentage{double(bar->percent)};
    const Value value = model.value(index);
    if (value.is_number()) return value.or_zero().to_double();
    const QString text = value.or_empty();
    if (text.isEmpty()) return {};
    // A zero in a progress column that came without a bar still becomes 0 %, like its neighbours.
    if (text == "0" && model.field(index.column()).kind == Field::progress) return xls::Percentage{0};
    return text;
}

xls::Table table_of(const ListControl& list) {
    const ListModel& model = list.model();
    const QHeaderView& header = *list.view().horizontalHeader();
    xls::Table table;
    table.rows.resize(model.rowCount());
    // Goes by position on screen, so columns that were moved are exported in their shown order.
    // Each visible column adds one cell to every row, which keeps the rows as long as `headings`;
    // the worksheet writer relies on that.
    for (int position = 0; position < header.count(); ++position) {
        const int section = header.logicalIndex(position);
        if (header.isSectionHidden(section)) continue;
        table.headings.push_back(
            {model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(), header.sectionSize(section)});
        for (int row = 0; row < model.rowCount(); ++row)
            table.rows[row].push_back(cell_of(model, model.index(row, section)));
    }
    return table;
}

void replace_file(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> failure = write_file(path, bytes))
        throw std::runtime_error(QString("无法写入文件 %1：%2").arg(path, in_chinese(*failure)).toStdString());
}

} // namespace

void n_cst_dw2excel::of_settipswindow(const QString&, const QString& text) {
    tip_ = text;
}

// The handler belongs to the whole function, so the wait tip is already destroyed when the warning
// appears.
void n_cst_dw2excel::of_dw2excel(const ListControl& list, const QString& path) try {
    const WaitTip tip(host_, tip_);
    replace_file(path, xls::workbook_file(table_of(list)));
} catch (const std::runtime_error& failure) {
    host_.f_showwarn(QString("导出失败！") + failure.what());
}

} // namespace dashboard
