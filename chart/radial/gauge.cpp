#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/renderers.h"

#include <cmath>

namespace dashboard {
namespace {

constexpr int bands = 10;

/// The scale runs from the lower left over the top to the lower right.
double direction_of(double fraction) {
    return 225 + fraction * 270;
}

double inner_radius(const Disc& dial) {
    return dial.diameter * 0.4;
}

void draw_arc(Painting& p, const Disc& dial) {
    for (int band = 0; band < bands; ++band)
        fill_sector(p, dial, 135 + band * 27, 162 + band * 27, p.blended(p.color(band), p.chart.il_backcolor));
    hollow(p, dial, 10);

    constexpr int ticks = 5 * bands;
    const double radius = dial.diameter / 2.0;
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    for (int tick = 0; tick <= ticks; ++tick) {
        const bool major = tick % 5 == 0;
        const double direction = direction_of(double(tick) / ticks);
        const double inner = major ? inner_radius(dial) : radius - dial.diameter / 45.0;
        p.drw.DRW_DrawLine(polar(dial.centre(), direction, radius), polar(dial.centre(), direction, inner),
                           {p.chart.il_backcolor, major ? 2 : 1});
    }
}

/// The labels lie along the inside of the arc, smaller where they would touch. A dial too small for all of them
/// even in the smallest font has every other one.
void draw_scale(Painting& p, const Disc& dial, double maximum) {
    QStringList texts;
    for (int band = 0; band <= bands; ++band) texts << number_text(band * maximum / bands);
    const auto boxes_in = [&](const Font& font) {
        std::vector<QRect> boxes;
        for (int band = 0; band <= bands; ++band) {
            const QSize size = p.drw.DRW_CalcTextSize(texts[band], font);
            const double direction = direction_of(double(band) / bands);
            const QPoint tick = polar(dial.centre(), direction, inner_radius(dial) - 2);
            const QPoint middle{polar(tick, direction, -size.width() / 2.0).x(),
                                polar(tick, direction, -size.height() / 2.0).y()};
            boxes.emplace_back(middle - QPoint(size.width() / 2, size.height() / 2), size);
        }
        return boxes;
    };
    // With the margins that `claim` leaves.
    const auto touching = [](const std::vector<QRect>& boxes) {
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].adjusted(-1, 1, 1, -1).intersects(boxes[j].adjusted(-1, 1, 1, -1))) return true;
        return false;
    };
    Font font = value_font;
    std::vector<QRect> boxes = boxes_in(font);
    while (font.points > smallest_points && touching(boxes)) {
        --font.points;
        boxes = boxes_in(font);
    }

    const int step = touching(boxes) ? 2 : 1;
    for (int band = bands; band >= 0; band -= step)
        if (const auto box = p.claim(boxes[band])) p.uf_draw_text(*box, texts[band], font);
}

/// In the colour of the band that it points into. It stops at either end of the scale, where the figure beneath it
/// goes on: past the end it would point into the arc's opening, or round to a value it does not have.
void draw_needle(Painting& p, const Disc& dial, double fraction) {
    const double reading = std::clamp(fraction, 0.0, 1.0);
    const QPoint centre = dial.centre();
    const double direction = direction_of(reading);
    const int spread = std::clamp(dial.diameter / 10, 15, 45);
    const int band = std::max(1, whole(std::ceil(without_binary_error(reading * bands)))) - 1;
    p.draw_polygon({polar(centre, direction, inner_radius(dial) - 16), polar(centre, direction + spread, spread / 4.0),
                    polar(centre, direction, -6), polar(centre, direction - spread, spread / 4.0)},
                   {p.color(band)});
}

/// Centred, with its top `down` pixels below the centre; or in the arc's opening, when the scale leaves no room.
void draw_caption(Painting& p, const Disc& dial, const QString& text, int down) {
    const Font font{"宋体", std::max(8, (dial.diameter / 10 - 10) * 3 / 4)};
    const QPoint left = dial.centre() - QPoint(p.text_width(text, font) / 2, 0);
    p.draw_label(text, font, {left + QPoint(0, down), left + QPoint(0, dial.diameter / 3)});
}

void draw_dial(Painting& p, const Disc& dial, int index) {
    const double fraction = p.chart.id_percent[index];
    const double maximum = index < std::ssize(p.chart.id_maxvalue) ? p.chart.id_maxvalue[index] : NAN;
    draw_arc(p, dial);
    if (std::isfinite(fraction)) draw_needle(p, dial, fraction);
    if (std::isfinite(maximum)) draw_scale(p, dial, maximum);
    draw_caption(p, dial, p.chart.is_legend.value(index).trimmed(), -dial.diameter / 5);
    if (std::isfinite(fraction * maximum))
        draw_caption(p, dial, with_unit(gauge_text(fraction, maximum), p.chart.is_unit, index), dial.diameter / 5);
}

} // namespace

void uf_chart_guage(Painting& p) {
    p.geometry.discs = row_of_discs(p);
    if (p.geometry.discs.empty()) return;
    if (std::ssize(p.chart.il_color) < bands) p.chart.uf_setcolor(0);
    p.uf_draw_title();
    for (int index = 0; const Disc& dial : p.geometry.discs)
        if (dial.diameter > 0) draw_dial(p, dial, index++);
}

} // namespace dashboard
