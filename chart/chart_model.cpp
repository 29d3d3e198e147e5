/*
 * Fills a chart's colour list and finds the maximum from which an axis is scaled.
 */
#include "chart/chart_model.h"

#include "chart/palettes.h"
#include "platform/drawing.h"

namespace dashboard {

void ChartSettings::uf_setcolor(int ai_count) {
    overlay(il_color, Drawing::DRW_GetColorGroup(ai_count > 0 ? ai_count : 12));
    // Colours beyond the end of the palette stay as the line above set them; an unknown style has
    // an empty palette and changes nothing.
    overlay(il_color, built_in_palette(il_colorstyle));
}

double largest(const Series& series) {
    double largest = 0;
    for (const auto& value : series) largest = std::max(largest, value.value_or(0));
    return largest;
}

} // namespace dashboard
