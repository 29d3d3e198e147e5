#pragma once

#include "platform/datastore.h"

#include <QAbstractTableModel>
#include <QColor>

namespace dashboard {

/// A cell text "progress{45:#0A93E7:RGB(255,255,255)}", taken apart.
struct ProgressBar {
    int percent = 0;
    QColor color;

    static std::optional<ProgressBar> parse(const QString& cell_text);
};

/// A datastore as a list shows it: one model column for each field of its template.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ListModel(const DataObject& data_object, QObject* parent);

    const datastore& rows() const { return rows_; }
    /// Replaces all rows by others of the same template.
    void set_rows(datastore rows);
    int InsertRow(Row values);
    void DeleteRow(int row);
    void SetItem(int row, QAnyStringView column, const Value& value);

    /// Shows the numbers of these columns with a display mask.
    void set_mask(const QStringList& columns, const QString& mask);
    /// Shows a name in place of each key of this column; a key without one shows as it is.
    void set_lookup(const QString& column, QHash<QString, QString> names);

    const Field& field(int section) const { return rows_.data_object().fields.at(section); }
    /// What a cell shows, before any mask: its value, its looked-up name or the row's number.
    Value value(const QModelIndex& index) const;
    /// The bar that a cell shows in place of its text, if any.
    std::optional<ProgressBar> progress(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString shown_text(const QModelIndex& index) const;
    Qt::Alignment alignment(int section) const;

    datastore rows_;
    QHash<QString, QString> masks_;
    QHash<QString, QHash<QString, QString>> lookups_;
};

} // namespace dashboard
