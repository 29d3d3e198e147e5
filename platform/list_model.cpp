/*
 * Serves a datastore to Qt's views as a table with one column per template field. Changes to the
 * rows go through methods that alter rows_ and signal the views in the same call. For display,
 * data() asks shown_text(), which builds on value() and so on the lookups, then adds a percent
 * sign or a mask. Masks and lookups are kept by datastore column name, so two fields on one column
 * share them.
 */
#include "platform/list_model.h"

#include <QRegularExpression>

namespace dashboard {

// "progress{45:#0A93E7:RGB(255,255,255)}" gives 45 and #0A93E7. The part after the second colon
// must be there but is dropped, and the percentage is not limited to 100.
std::optional<ProgressBar> ProgressBar::parse(const QString& cell_text) {
    static const QRegularExpression form(R"(^progress\{(\d{1,3}):(#[0-9A-Fa-f]{6}):[^}]*\}$)");
    const auto match = form.match(cell_text);
    if (!match.hasMatch()) return std::nullopt;
    return ProgressBar{match.capturedView(1).toInt(), QColor::fromString(match.capturedView(2))};
}

ListModel::ListModel(const DataObject& data_object, QObject* parent)
    : QAbstractTableModel(parent), rows_(data_object) {}

void ListModel::set_rows(datastore rows) {
    // Compared by address: an equal copy of the template does not pass.
    Q_ASSERT(&rows.data_object() == &rows_.data_object());
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ListModel::InsertRow(Row values) {
    // The row is announced behind the last one, with 3 rows as row 3, so the datastore has to
    // append it there.
    beginInsertRows({}, rowCount(), rowCount());
    const int row = rows_.InsertRow(std::move(values));
    endInsertRows();
    return row;
}

void ListModel::DeleteRow(int row) {
    beginRemoveRows({}, row, row);
    rows_.DeleteRow(row);
    endRemoveRows();
}

void ListModel::SetItem(int row, QAnyStringView column, const Value& value) {
    rows_.SetItem(row, column, value);
    // `column` names a datastore column, not a model column, and several fields may show it, so
    // the whole row is reported as changed.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ListModel::set_mask(const QStringList& columns, const QString& mask) {
    for (const QString& column : columns) masks_[column] = mask;
}

void ListModel::set_lookup(const QString& column, QHash<QString, QString> names) {
    lookups_[column] = std::move(names);
}

Value ListModel::value(const QModelIndex& index) const {
    const Field& shown = field(index.column());
    // Answered before the datastore is asked, since the `column` of these two kinds is a heading
    // and names no stored column. Row 0 shows 1.
    if (shown.kind == Field::row_number) return index.row() + 1;
    if (shown.kind == Field::blank) return {};
    const Value& stored = rows_.GetItem(index.row(), shown.column);
    const auto names = lookups_.find(shown.column);
    // A null stays null and is not looked up as an empty key.
    if (names == lookups_.end() || stored.is_null()) return stored;
    return names->value(stored.or_empty(), stored.or_empty());
}

std::optional<ProgressBar> ListModel::progress(const QModelIndex& index) const {
    if (field(index.column()).kind != Field::progress) return std::nullopt;
    return ProgressBar::parse(value(index).or_empty());
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // Qt asks for the children of a cell too, and a table's cells have none.
    return parent.isValid() ? 0 : rows_.RowCount();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.data_object().fields.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    const Field::Kind kind = field(index.column()).kind;
    // A check box has no text beside it; its state goes out under the role below.
    if (role == Qt::DisplayRole && kind != Field::check_box) return shown_text(index);
    if (role == Qt::CheckStateRole && kind == Field::check_box)
        return value(index) == Value("1") ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && kind == Field::row_number) return QColor(Qt::blue);
    if (role == Qt::TextAlignmentRole) return int(alignment(index.column()) | Qt::AlignVCenter);
    return {};
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole) return false;
    // Stored as the texts that data() compares with, so clearing a box writes "0" and not null.
    SetItem(index.row(), field(index.column()).column, value.toInt() == Qt::Checked ? "1" : "0");
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    // The validity test comes first, because field() may not be asked for column -1.
    const bool checkable = index.isValid() && field(index.column()).kind == Field::check_box;
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsUserCheckable, checkable);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const Field& shown = field(section);
    if (shown.kind == Field::row_number || shown.kind == Field::blank) return shown.column;
    return rows_.header(rows_.column_index(shown.column)).value_or(QString());
}

QString ListModel::shown_text(const QModelIndex& index) const {
    // A progress text that does not parse falls through and shows as it stands.
    if (const auto bar = progress(index)) return QString::number(bar->percent) + '%';
    const Value shown = value(index);
    const QString mask = masks_.value(field(index.column()).column);
    return shown.is_number() && !mask.isEmpty() ? format(shown.or_zero(), mask) : shown.or_empty();
}

// The template's own alignment wins, then every special kind is centred. Only plain fields get as
// far as the column type, as a row number or blank has no column to look up.
Qt::Alignment ListModel::alignment(int section) const {
    const Field& shown = field(section);
    if (shown.alignment) return shown.alignment;
    if (shown.kind != Field::plain) return Qt::AlignHCenter;
    const Column& column = rows_.data_object().columns[rows_.column_index(shown.column)];
    return column.type == Column::text ? Qt::AlignLeft : Qt::AlignRight;
}

} // namespace dashboard
