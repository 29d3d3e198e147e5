#pragma once

#include "platform/list_model.h"

#include <QFrame>

class QLabel;
class QTableView;

namespace dashboard {

/// A data window that shows the rows of a template as a read-only table, under a title bar if it has a title.
class ListControl : public QFrame {
    Q_OBJECT

public:
    ListControl(const DataObject& data_object, QWidget* parent);

    ListModel& model() const { return *model_; }
    QTableView& view() const { return *view_; }
    const datastore& rows() const { return model_->rows(); }

    /// Replaces the rows by those of the template's query and answers their number. A failure leaves them as they are.
    int Retrieve(Transaction& sqlca, const QStringList& arguments = {});

    void set_title(const QString& title);
    /// Takes a widget as a band above the column headers, where it scrolls sideways with them.
    void set_heading(QWidget* heading, int height);
    void set_line_color(const QColor& color);
    void set_header_color(const QColor& color);

signals:
    void rbuttondown(QPoint screen_position);

private:
    void restyle();

    ListModel* model_;
    QLabel* title_;
    QTableView* view_;
    QColor line_color_{0xE3, 0xE8, 0xEF};
    QColor header_color_{0xF1, 0xF5, 0xFA};
};

} // namespace dashboard
