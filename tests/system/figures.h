#pragma once

#include <QJsonObject>
#include <QWidget>

namespace dashboard {

/// What a dump says is shown: each text, chart, list and member of a document by its name, such as "lists/dw_order".
using Figures = QMap<QString, QJsonValue>;

/// Without what changes from one load to the next: palettes and the time of day.
Figures figures_of(const QJsonObject& dump);
Figures figures_of(const QWidget& sheet);

/// Each figure that could be taken for current: a text that is not empty, a chart with a category, a series or a ring,
/// a list with a row, and any member of a document.
QStringList shown_figures(const Figures& figures);

/// One line for each figure that is not the same in both, with the first place where it differs.
QStringList differences(const Figures& a, const Figures& b);

} // namespace dashboard
