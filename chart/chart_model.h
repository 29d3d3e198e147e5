#pragma once

#include "platform/look.h"

#include <QStringList>

#include <algorithm>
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

    /// Fills `il_color` with `ai_count` colours, 12 for 0, and lays the palette `il_colorstyle` over them.
    void uf_setcolor(int ai_count);
};

/// One value a category. Null is common: a month that has not come yet.
using Series = std::vector<std::optional<double>>;

/// Never below 0, since no axis is.
double largest(const Series& series);

/// What was loaded. All series are of one length; a scatter chart has two, the x and the y of its points.
struct ChartModel {
    QStringList labels;     ///< Of the categories.
    QStringList indicators; ///< The labels as they were loaded, which a radar keeps.
    std::vector<Series> series;
};

/// Replaces the first elements of a list and keeps those that follow.
template <typename List>
void overlay(List& list, const List& first) {
    if (list.size() < first.size()) list.resize(first.size());
    std::ranges::copy(first, list.begin());
}

} // namespace dashboard
