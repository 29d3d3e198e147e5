/*
 * Turns the last series of a model into slices with whole-degree angles, and paints such slices
 * and the bent lines that lead to their labels. The angles are settled once in slices_of; the
 * painting functions and Leader only read them.
 */
#include "chart/radial/slices.h"

#include "chart/numbers.h"
#include "chart/radial/circle.h"

#include <cmath>

namespace dashboard {

std::vector<Slice> slices_of(const ChartModel& model) {
    if (model.series.empty()) return {};
    std::vector<Slice> slices;
    double sum = 0;
    for (const auto& value : model.series.back()) {
        // A value below 0 is no share of the whole: it counts as none, and the others share the circle.
        const std::optional<double> cut = value ? std::optional(std::trunc(*value)) : std::nullopt;
        // A null stays null here, as it never compares as at least 0. The slice is kept even
        // without a value, so its index remains the position of its category.
        slices.push_back({int(slices.size()), cut >= 0 ? cut : std::nullopt});
        sum += slices.back().value.value_or(0);
    }
    // This also keeps the shares below from being divided by 0. Values under 1 were cut to 0, so a
    // series of nothing else yields no slices.
    if (sum == 0) return {};

    int closing = 0;
    for (Slice& slice : slices) {
        slice.share = slice.value.value_or(0) / sum;
        if (slice.share > 0) closing = slice.index;
    }
    for (int angle = 0; Slice & slice : slices) {
        // Three equal values have a share of 0.33 each, hence a sweep of 119 degrees: they span 0
        // to 119, 119 to 238 and 238 to 360. The last one takes up what rounding left over, and
        // slices after the closing one are empty, from 360 to 360. The minimum stops sweeps that
        // were rounded up from passing the full circle.
        const double sweep = std::round(360 * rounded(slice.share, 2));
        slice.begin = angle;
        slice.end = angle = slice.index >= closing ? 360 : std::min(360, whole(angle + sweep));
    }
    return slices;
}

Disc pie_disc(const Painting& p, int width) {
    const int padding = p.chart.ii_padding, title = p.title_height();
    const int height = p.geometry.surface.height() - title;
    // On a small surface this can come out as 0 or less, so a caller has to check the diameter
    // before it paints.
    const int diameter = (height > width - 2 - padding ? width - 2 : height) - 2 * padding;
    return {{(width - diameter) / 2, (height - diameter) / 2 + title}, diameter - title};
}

void draw_slice(Painting& p, const Disc& disc, const Slice& slice, int move_out) {
    const Color ground = p.chart.il_backcolor;
    fill_sector(p, disc, slice.begin, slice.end, p.blended(p.visible_color(slice.index), ground), move_out);
    p.drw.DRW_DrawPie(disc.corner, disc.diameter, slice.begin, slice.end, move_out, {ground}, Drawing::outline);
}

Leader::Leader(QPoint centre, double radius, const Slice& slice) : Leader(centre, radius, slice.middle()) {}

Leader::Leader(QPoint centre, double radius, double direction) {
    start = polar(centre, direction, radius + 2);
    bend = polar(centre, direction, radius + 12);
    // The level part runs on by as much as the slanted part moved sideways: towards three o'clock,
    // x offsets of radius + 2 and radius + 12 lead to radius + 22.
    end = {2 * bend.x() - start.x(), bend.y()};
    leftward = bend.x() < centre.x();
}

void Leader::draw(Painting& p) const {
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    p.drw.DRW_DrawLine(start, bend, {p.chart.il_textcolor});
    p.drw.DRW_DrawLine(bend, end, {p.chart.il_textcolor});
}

} // namespace dashboard
