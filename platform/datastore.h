#pragma once

#include "platform/transaction.h"

#include <functional>

namespace dashboard {

/// A column of a template.
struct Column {
    enum Type {
        text,
        number, ///< Six decimal places.
        whole,  ///< Cut toward zero.
    };

    QString name;
    Type type = text;
    Text header;   ///< The text above it; a column need not have one.
    Value initial; ///< What a new row holds.
};

/// How a list shows a column.
struct Field {
    enum Kind {
        plain,
        row_number, ///< Has no column; `column` is its header.
        blank,      ///< Has no column either, and stays empty.
        progress,   ///< Draws a progress cell text as a bar.
        check_box,  ///< Ticked "1", unticked "0".
    };

    QString column;
    int width = 0; ///< In layout units.
    Kind kind = plain;
    Qt::Alignment alignment = {}; ///< By default texts stand left and numbers right.
};

/// A data window template. It is a constant of the program and outlives the datastores made from it.
struct DataObject {
    QString name;
    std::vector<Column> columns;
    /// What a list shows, from left to right.
    std::vector<Field> fields;
    /// Gives the statement for the retrieval arguments. It selects the leading columns in their order; the others
    /// keep their initial values.
    std::function<Sql(const QStringList& arguments)> query;
};

/// The rows of a template, in memory. Rows and columns are counted from 0.
class datastore {
public:
    explicit datastore(const DataObject& data_object);

    const DataObject& data_object() const { return *data_object_; }
    int RowCount() const { return int(rows_.size()); }
    int ColumnCount() const { return int(headers_.size()); }
    /// Throws std::out_of_range for a name that the template lacks.
    int column_index(QAnyStringView name) const;

    /// Replaces the rows by those of the template's query and answers their number. A failure leaves them as they are.
    int Retrieve(Transaction& sqlca, const QStringList& arguments = {});
    /// Appends a row that begins with these values and answers its index.
    int InsertRow(Row values = {});
    void DeleteRow(int row);

    const Value& GetItem(int row, int column) const { return rows_.at(row).at(column); }
    const Value& GetItem(int row, QAnyStringView column) const { return GetItem(row, column_index(column)); }
    Text GetItemString(int row, QAnyStringView column) const { return GetItem(row, column).text(); }
    Number GetItemDecimal(int row, QAnyStringView column) const { return GetItem(row, column).number(); }
    /// The value takes the type of its column.
    void SetItem(int row, int column, const Value& value);
    void SetItem(int row, QAnyStringView column, const Value& value) { SetItem(row, column_index(column), value); }

    const Text& header(int column) const { return headers_.at(column); }
    void set_header(int column, const QString& text) { headers_.at(column) = text; }

private:
    void complete(Row& row) const;

    const DataObject* data_object_;
    std::vector<Text> headers_;
    Rows rows_;
};

} // namespace dashboard
