/*
 * Draws each fraction as a ring: a grey disc, a sector clockwise from the top over it, then the
 * middle covered to leave a rim. The text comes last, since the covering would hide it. Without
 * discs, not even the title is drawn.
 */
#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/renderers.h"
#include "platform/text.h"

namespace dashboard {
namespace {

/// A share below 0 fills nothing: filled backwards from the top, it would read as a large one.
void draw_ring(Painting& p, const Disc& ring, double fraction) {
    constexpr int top = -90;
    // A quarter gives 90 degrees, so the sector ends at 0, three o'clock. With 0.0 as the first
    // argument, std::max also turns NaN into 0.
    const int end = top + whole(without_binary_error(std::max(0.0, fraction) * 360));
    const Color grey = p.blended(RGB(220, 220, 220), p.chart.il_backcolor);
    fill_sector(p, ring, 0, 360, grey);
    fill_sector(p, ring, top, end, p.blended(p.color(0), grey));
    p.drw.DRW_DrawPie(ring.corner, ring.diameter, top, end, 0, {p.chart.il_backcolor, 2}, Drawing::outline);
    hollow(p, ring, 6);
}

void draw_centre_text(Painting& p, const Disc& ring, const QString& text) {
    // The font size below divides by the text's length.
    if (text.isEmpty()) return;
    // Three bytes in a ring of 120 give 120 / 3 / 2 = 20 points.
    const Font font{"Microsoft Sans Serif", std::max(6, ring.diameter / int(byte_length(text)) / 2)};
    const QSize size = p.drw.DRW_CalcTextSize(text, font);
    p.uf_draw_text({ring.centre() - QPoint(size.width() / 2, size.height() / 2), size}, text, font);
}

} // namespace

void uf_chart_percent(Painting& p) {
    p.geometry.discs = row_of_discs(p);
    if (p.geometry.discs.empty()) return;
    p.uf_draw_title();
    for (int i = 0; const Disc& ring : p.geometry.discs) {
        if (ring.diameter <= 0) return;
        const double fraction = p.chart.id_percent[i];
        draw_ring(p, ring, fraction);
        draw_centre_text(p, ring, with_unit(ring_text(fraction), p.chart.is_unit, i++));
    }
}

} // namespace dashboard
