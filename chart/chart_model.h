#pragma once

#include "platform/look.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace dashboard {

/// What the owner of a chart may set.
struct ChartSettings {
    static inline const QStringList charttype{"line",    "bar",     "area",  "pie",     "npie",
                                              "percent", "scatter", "radar", "barline", "guage"};

    QString is_charttype = "line";     ///< One of `charttype`; any other text draws lines.
    QString is_title = "本周数据统计"; ///< Empty for no title band.
    QString is_title1 = "(单位:万元)"; ///< Follows the title.
    QStringList is_unit;               ///< Of each ring or gauge.
    std::vector<Color> il_color;       ///< Of each series, or of each slice, ring or point.
    int il_colorstyle = 4;             ///< The palette, 1 to 14, that `uf_setcolor` lays over `il_color`.
    int ii_linewidth = 2;
    Color il_backcolor = RGB(0, 43, 85);
    Color il_textcolor = RGB(220, 220, 220);
    Color il_axiscolor = RGB(220, 220, 220);
    QString is_picture;    ///< A file into which every painting is saved.
    QStringList is_legend; ///< The name of each series, ring or gauge.
    bool ib_drawgridv = true;
    bool ib_drawgridh = true;
    int ii_alpha = 200;  ///< The opacity of filled shapes, 0 to 255.
    int ii_padding = 30; ///< The margin around the plot.
    int ii_nodetype = 3; ///< The marker on the points of a line.
    bool ib_curve = false;
    bool ib_link = true; ///< A pie is a ring.
    bool ib_3dbar = false;
    bool ib_stack = true;
    Color il_tipbkcolor = RGB(50, 50, 50);
    Color il_tipcolor = RGB(255, 255, 255);
    bool ib_show_vtq = true;              ///< Shows the caption, of which there is none at present.
    std::vector<double> id_percent{1};    ///< The value of each ring or gauge.
    std::vector<double> id_maxvalue{100}; ///< Where each gauge ends.
    int ii_space = 2;                     ///< Around rings and gauges.
};

/// One value a category. Null is common: a month that has not come yet.
using Series = std::vector<std::optional<double>>;

/// What was loaded. A scatter chart has two series, the x and the y of its points.
struct ChartModel {
    QStringList labels;     ///< Of the categories.
    QStringList indicators; ///< The labels as they were loaded, which a radar keeps.
    std::vector<Series> series;
};

} // namespace dashboard
