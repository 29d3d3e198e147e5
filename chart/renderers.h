#pragma once

#include "chart/painting.h"

namespace dashboard {

// Each draws one type of chart, its title included, into a painting that has begun.

void uf_chart_line(Painting& p);
void uf_chart_bar(Painting& p);
/// The second series as a line, and the first as bars over it.
void uf_chart_barline(Painting& p);
void uf_chart_area(Painting& p);
void uf_chart_scatter(Painting& p);

void uf_chart_pie(Painting& p);
void uf_chart_nightingale(Painting& p);
void uf_chart_percent(Painting& p);
void uf_chart_radar(Painting& p);
void uf_chart_guage(Painting& p);

} // namespace dashboard
