#pragma once

#include "platform/look.h"

#include <QStringList>

namespace dashboard {

/// The appearance of a chart. The host keeps one, `g_chart_parm`, through which the sheets pass background colour,
/// text colour and palette to their charts; the fields mean what the chart's fields of the same names mean.
struct str_chart_parms {
    int ii_linewidth = 0;
    Color il_backcolor = 0;
    Color il_textcolor = 0;
    Color il_axiscolor = 0;
    QString is_picture;
    QStringList is_legend;
    bool ib_drawgridv = false;
    bool ib_drawgridh = false;
    int ii_alpha = 0;
    int ii_nodetype = 0;
    bool ib_link = false;
    bool ib_3dbar = false;
    bool ib_stack = false;
    Color il_tipbkcolor = 0;
    Color il_tipcolor = 0;
    bool ib_show_vtq = false;
    int ii_padding = 0;
    int ii_space = 0;
    int ii_colorstyle = 0;
};

} // namespace dashboard
