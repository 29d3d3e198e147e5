#include "boards/workorders/task_delegate.h"

#include "boards/workorders/templates.h"
#include "host/stage_pictures.h"
#include "platform/text.h"

#include <QPainter>

namespace dashboard {
namespace {

const QColor text_color(0x1F, 0x29, 0x37);

/// The board is read from across a workshop, so a text stays as large as its cell allows. It is set smaller before it
/// is broken into lines, and cut short only after that.
void paint_fitted(QPainter& painter, QRect box, Qt::Alignment alignment, const QString& text, int points) {
    constexpr int smallest = 9;
    const auto fits = [&](int size) {
        painter.setFont(design_font("Arial", size));
        return painter.fontMetrics().horizontalAdvance(text) <= box.width();
    };
    while (!fits(points) && points > smallest) --points;

    const QFontMetrics metrics = painter.fontMetrics();
    const int lines = std::max(1, box.height() / metrics.height());
    const int room = lines * box.width() - (lines - 1) * metrics.height(); // a break wastes up to one character
    painter.drawText(box, int(alignment) | Qt::TextWrapAnywhere, metrics.elidedText(text, Qt::ElideRight, room));
}

} // namespace

TaskDelegate::TaskDelegate(const Host& host, ListModel* model)
    : QStyledItemDelegate(model), host_(host), model_(*model) {}

void TaskDelegate::reload_pictures(QSet<QString> outdated) {
    outdated_ = std::move(outdated);
    pictures_.clear();
}

void TaskDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setClipRect(option.rect);
    if (const int stage = index.column() - (model_.columnCount() - max_stages) + 1; stage >= 1) {
        painter->fillRect(option.rect, Qt::white); // the ground of the pictures, in a selected row too
        paint_stage(*painter, option.rect, index.row(), stage);
    } else {
        if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(to_qcolor(host_.gl_dwlinecolor));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

        const QVariant color = index.data(Qt::ForegroundRole);
        painter->setPen(color.isValid() ? color.value<QColor>() : text_color);
        paint_fitted(*painter, option.rect.marginsRemoved({2, 4, 6, 4}),
                     Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()), index.data().toString(), 18);
    }
    painter->restore();
}

void TaskDelegate::paint_stage(QPainter& painter, QRect cell, int row, int stage) const {
    QRect place({}, picture_size);
    place.moveTopLeft({cell.left() + (cell.width() - place.width()) / 2, cell.top() + 3});

    // A connector lies across the edge between two cells, and each of them draws its half.
    QRect connector({}, to_pixels({146, 28}));
    for (const auto& [edge, leads_to] : {std::pair{cell.left(), stage}, {cell.left() + cell.width(), stage + 1}}) {
        if (leads_to == 1 || leads_to > max_stages || stage_name(row, leads_to).isEmpty()) continue;
        connector.moveCenter({edge, place.center().y()});
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(connector, picture(resolve_path(host_.gs_path, "chart\\line.jpg")));
    }

    const datastore& rows = model_.rows();
    if (const QString index = rows.GetItem(row, stage_index_column(stage)).or_empty(); !index.isEmpty()) {
        const QString file = f_getpic_maketask(host_, rows.GetItem(row, "num").or_empty() + index);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!outdated_.contains(file)) painter.drawPixmap(place, picture(file));
    }

    painter.setPen(text_color);
    paint_fitted(painter, {cell.left() + 4, place.bottom() + 2, cell.width() - 8, pixels_down(84)}, Qt::AlignCenter,
                 stage_name(row, stage), stage <= 4 ? 10 : 9);
}

QString TaskDelegate::stage_name(int row, int stage) const {
    return model_.rows().GetItem(row, stage_name_column(stage)).or_empty();
}

QPixmap TaskDelegate::picture(const QString& file) const {
    // Through QImage: QPixmap keeps a cache of its own, which would miss a file rewritten within the same second.
    if (!pictures_.contains(file)) pictures_.insert(file, new QPixmap(QPixmap::fromImage(QImage(file))));
    return *pictures_[file];
}

} // namespace dashboard
