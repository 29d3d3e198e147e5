/*
 * Keeps a template's rows in memory with each value already converted to its column's type.
 * Retrieve() and InsertRow() send whole rows through complete(), and SetItem() sends one value
 * through stored_as().
 */
#include "platform/datastore.h"

#include <algorithm>

namespace dashboard {
namespace {

Value stored_as(Column::Type type, const Value& value) {
    if (type == Column::text) return value.text();
    const Number number = value.number();
    // A value that gives no number is stored as an empty Value, not as 0.
    if (!number) return {};
    return type == Column::whole ? number->whole() : number->round(6);
}

} // namespace

datastore::datastore(const DataObject& data_object) : data_object_(&data_object) {
    for (const Column& column : data_object.columns) headers_.push_back(column.header);
}

int datastore::column_index(QAnyStringView name) const {
    const auto& columns = data_object_->columns;
    const auto column = std::ranges::find_if(columns, [name](const Column& c) { return name == c.name; });
    if (column == columns.end()) throw std::out_of_range("no column " + name.toString().toStdString());
    return int(column - columns.begin());
}

int datastore::Retrieve(Transaction& sqlca, const QStringList& arguments) {
    Rows rows = sqlca.select(data_object_->query(arguments));
    // Rows are completed before they replace the old ones, so an exception here changes nothing
    // either.
    for (Row& row : rows) complete(row);
    rows_ = std::move(rows);
    return RowCount();
}

int datastore::InsertRow(Row values) {
    complete(values);
    rows_.push_back(std::move(values));
    return RowCount() - 1;
}

void datastore::DeleteRow(int row) {
    Q_ASSERT(row >= 0 && row < RowCount());
    rows_.erase(rows_.begin() + row);
}

void datastore::SetItem(int row, int column, const Value& value) {
    rows_.at(row).at(column) = stored_as(data_object_->columns.at(column).type, value);
}

void datastore::complete(Row& row) const {
    const auto& columns = data_object_->columns;
    // Taken before resize(), which hides how many values came. With 2 values for 5 columns, the
    // last three get their initial values; values beyond the last column are dropped.
    const std::size_t given = row.size();
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        row[i] = stored_as(columns[i].type, i < given ? row[i] : columns[i].initial);
}

} // namespace dashboard
