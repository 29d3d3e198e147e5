#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPagedPaintDevice;

namespace dashboard {

/// A data window that is there to be printed: each row is a band with one field that a function paints.
/// Sizes are layout units.
class PrintWindow : public QWidget {
public:
    struct PaintedField {
        QSize size;
        /// Draws into the device context of the row. When it answers false the field reads "no draw".
        std::function<bool(QPainter& dc)> expression;
    };

    explicit PrintWindow(QSize units, QWidget* parent = nullptr);

    const QSize units;
    std::optional<PaintedField> cepaint = PaintedField{}; ///< A template may lack the field.
    int detail_height = 0;
    bool print_preview = false; ///< The window shows white paper.

    int RowCount() const { return rows_; }
    void InsertRow();
    /// One row a page, as wide as the page.
    bool Print(QPagedPaintDevice& printer) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paint_row(QPainter& dc) const;

    int rows_ = 0;
};

} // namespace dashboard
