/*
 * Paints rows on screen and paper through the same paint_row, which works in window pixels; its
 * callers move or scale the painter beforehand.
 */
#include "platform/print_window.h"

#include "platform/look.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace dashboard {

PrintWindow::PrintWindow(QSize units, QWidget* parent) : QWidget(parent), units(units) {
    setFixedSize(to_pixels(units));
}

void PrintWindow::InsertRow() {
    ++rows_;
    update();
}

bool PrintWindow::Print(QPagedPaintDevice& printer) const {
    QPainter dc;
    if (!dc.begin(&printer)) return false;
    // A window 700 pixels wide on a page of 4900 dots is enlarged 7 times, in both directions.
    const qreal scale = qreal(printer.width()) / std::max(1, width());
    dc.scale(scale, scale);
    for (int row = 0; row < rows_; ++row) {
        // begin() has already opened the first page.
        if (row > 0 && !printer.newPage()) return false;
        paint_row(dc);
    }
    return dc.end();
}

void PrintWindow::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    if (print_preview) dc.fillRect(rect(), Qt::white);
    for (int row = 0; row < rows_; ++row) {
        paint_row(dc);
        dc.translate(0, pixels_down(detail_height));
    }
}

void PrintWindow::paint_row(QPainter& dc) const {
    // A missing field or function leaves the row blank; only a false answer reaches the text
    // below.
    if (!cepaint || !cepaint->expression || cepaint->expression(dc)) return;
    dc.setFont(design_font("宋体", 10));
    dc.drawText(QRect({}, to_pixels(cepaint->size)), "no draw");
}

} // namespace dashboard
