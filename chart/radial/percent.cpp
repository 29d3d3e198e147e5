#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/renderers.h"
#include "platform/text.h"

namespace dashboard {
namespace {

void draw_ring(Painting& p, const Disc& ring, double fraction) {
    const auto draw = [&](int sweep, const Drawing::Pen& pen, Drawing::Fill fill) {
        p.drw.DRW_DrawPie(ring.corner, ring.diameter, -90, sweep - 90, 0, pen, fill);
    };
    const int sweep = whole(without_binary_error(fraction * 360));
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    draw(360, {RGB(220, 220, 220)}, Drawing::filled);
    draw(sweep, {p.color(0)}, Drawing::filled);
    p.drw.DRW_SetAlpha(255);
    draw(sweep, {p.chart.il_backcolor, 2}, Drawing::outline);
    hollow(p, ring, 6);
}

void draw_centre_text(Painting& p, const Disc& ring, const QString& text) {
    if (text.isEmpty()) return;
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
