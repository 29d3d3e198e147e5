/*
 * Keeps each user's column widths and visibility for a list in an ini file, and offers a dialog to
 * edit them. apply_table_settings() and w_dw_set::save() build the same group and key names, so
 * what one writes the other finds. The dialog fills itself from the live view rather than from the
 * file, and writes only when confirmed.
 */
#include "app/table_settings.h"

#include "host/controls.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QHeaderView>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>

namespace dashboard {
namespace {

// Pixels, for the spin boxes and for stored widths alike: a stored 5 is applied as 20, and 9999 as
// 2000.
constexpr int narrowest = 20, widest = 2000;

QString settings_file(const Host& host) {
    return resolve_path(host.gs_path, "table-settings.ini");
}

/// Of one user's list.
QString settings_group(const QString& user, const ListControl& list) {
    // Encoding keeps a "/" in a user's name from opening a nested QSettings group: "a/b" becomes
    // "a%2Fb". An "@" is encoded too, so the separator stays unambiguous.
    return list.rows().data_object().name + '@' + QUrl::toPercentEncoding(user);
}

/// The stored settings of one user's list.
class StoredColumns : public QSettings {
public:
    StoredColumns(const Host& host, const QString& user, const ListControl& list)
        : QSettings(settings_file(host), IniFormat) {
        beginGroup(settings_group(user, list));
    }
};

/// A hidden column has no width to ask for.
int width_of(QTableView& view, int section) {
    const bool hidden = view.isColumnHidden(section);
    view.showColumn(section);
    const int width = view.columnWidth(section);
    // Restores the state found above; for a column that was visible, the calls change nothing.
    view.setColumnHidden(section, hidden);
    return width;
}

QString caption_of(const ListModel& model, int section) {
    const QString header = model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!header.isEmpty()) return header;
    // Sections count from 0, so section 2 without a header reads "第 3 列".
    return model.field(section).kind == Field::row_number ? "序号" : QString("第 %1 列").arg(section + 1);
}

} // namespace

void apply_table_settings(const Host& host, const QString& user, ListControl& list) {
    // QSettings would wait on a pipe for a writer.
    if (is_stream(settings_file(host))) return;
    const StoredColumns stored(host, user, list);
    for (int section = 0; section < list.model().columnCount(); ++section) {
        const QString column = list.model().field(section).column;
        // The width stands for the pair of keys, as save() writes both: without it the column
        // stays as it is, even if ".shown" is there.
        if (!stored.contains(column + ".width")) continue;
        list.view().showColumn(section);
        // Text that is no number converts to 0 and so ends as the narrowest width.
        list.view().setColumnWidth(section, std::clamp(stored.value(column + ".width").toInt(), narrowest, widest));
        list.view().setColumnHidden(section, !stored.value(column + ".shown", true).toBool());
    }
}

// Row number and section number are the same throughout; restore_design() and save() rely on it.
w_dw_set::w_dw_set(Host& host, ListControl& list)
    : w_windows_ancestor(host, "表格设置", {1600, 2000}, &list),
      list_(list),
      columns_(add<QTableWidget>("columns", {55, 48, 1482, 1640}, list.model().columnCount(), 2)) {
    columns_->setHorizontalHeaderLabels({"显示的列", "宽度(像素)"});
    columns_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    columns_->verticalHeader()->hide();
    columns_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int section = 0; section < columns_->rowCount(); ++section) {
        auto* shown = new QTableWidgetItem(caption_of(list.model(), section));
        // Without the editable flag the caption can be ticked but not typed over.
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        shown->setCheckState(list.view().isColumnHidden(section) ? Qt::Unchecked : Qt::Checked);
        columns_->setItem(section, 0, shown);

        auto* width = new QSpinBox;
        width->setFrame(false);
        width->setRange(narrowest, widest);
        width->setValue(width_of(list.view(), section));
        // The table owns the spin box from here. Other methods cast this cell's widget back to
        // QSpinBox unchecked, so it must remain one.
        columns_->setCellWidget(section, 1, width);
    }

    auto* restore = add<QPushButton>("cb_restore", {55, 1736, 400, 124}, "恢复默认");
    auto* ok = add<uo_xpbutton>("cb_ok", {829, 1736, 343, 124}, host, "确定", "ico\\ok.ico");
    auto* cancel = add<uo_xpbutton>("cb_cancel", {1194, 1736, 343, 124}, host, "取消", "ico\\close.ico");
    ok->setDefault(true);
    connect(restore, &QPushButton::clicked, this, &w_dw_set::restore_design);
    connect(ok, &QPushButton::clicked, this, &w_dw_set::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Changes the controls only: nothing is stored until save(), and cancelling drops it.
void w_dw_set::restore_design() {
    for (int section = 0; section < columns_->rowCount(); ++section) {
        columns_->item(section, 0)->setCheckState(Qt::Checked);
        static_cast<QSpinBox*>(columns_->cellWidget(section, 1))
            ->setValue(pixels_across(list_.model().field(section).width));
    }
}

void w_dw_set::save() {
    const QString file = settings_file(host);
    const auto failure = change_settings(file, [this](QSettings& stored) {
        stored.beginGroup(settings_group(host.gs_cuserid, list_));
        for (int section = 0; section < columns_->rowCount(); ++section) {
            const QString column = list_.model().field(section).column;
            stored.setValue(column + ".shown", columns_->item(section, 0)->checkState() == Qt::Checked);
            stored.setValue(column + ".width", static_cast<QSpinBox*>(columns_->cellWidget(section, 1))->value());
        }
    });
    // The dialog stays open after a failure, with the entries intact for another try.
    if (failure) return host.f_showwarn(QString("保存失败！\n无法写入 %1：%2").arg(file, in_chinese(*failure)));
    close_with("OK");
}

} // namespace dashboard
