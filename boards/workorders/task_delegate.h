#pragma once

#include "host/host.h"
#include "platform/list_model.h"

#include <QCache>
#include <QSet>
#include <QStyledItemDelegate>

namespace dashboard {

/// Draws the rows of a task board: the work order in large type, then its strip of stage pictures, each with its name
/// below it and a connector to the next.
class TaskDelegate : public QStyledItemDelegate {
public:
    /// The size of a stage's picture.
    static constexpr QSize picture_size = to_pixels({343, 268});

    TaskDelegate(const Host& host, ListModel* model);

    /// Forgets the pictures read so far. The files in `outdated` could not be replaced, and are not to be shown.
    void reload_pictures(QSet<QString> outdated);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paint_stage(QPainter& painter, QRect cell, int row, int stage) const;
    QString stage_name(int row, int stage) const;
    QPixmap picture(const QString& file) const;

    const Host& host_;
    const ListModel& model_;
    QSet<QString> outdated_;
    mutable QCache<QString, QPixmap> pictures_{400};
};

} // namespace dashboard
