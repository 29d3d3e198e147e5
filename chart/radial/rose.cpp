#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "chart/renderers.h"

#include <QRandomGenerator>

namespace dashboard {
namespace {

constexpr QSize key{16, 15};

/// Far enough to the left for the widest name.
int legend_left(Painting& p) {
    const int width = p.geometry.surface.width();
    int left = width;
    for (const QString& label : p.model.labels)
        left = std::min(left, width - p.text_width(label.trimmed(), label_font) - p.chart.ii_padding - key.width());
    return left;
}

/// A third of the rose or more, anew in every painting: the length of a petal means nothing.
Disc random_petal(const Disc& rose) {
    const int diameter = QRandomGenerator::global()->bounded((rose.diameter + 2) / 3, rose.diameter + 1) - 2;
    const int inset = (rose.diameter - diameter) / 2;
    return {rose.corner + QPoint(inset, inset), diameter};
}

void draw_value(Painting& p, const Leader& leader, double value) {
    constexpr QSize box{64, 20};
    leader.draw(p);
    p.uf_draw_text({leader.end - QPoint(leader.leftward ? box.width() : 0, 8), box}, number_text(value), label_font,
                   leader.leftward ? Drawing::right : Drawing::left);
}

void draw_key(Painting& p, int left, int index) {
    const QPoint corner{left, p.chart.ii_padding + index * 20};
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    p.drw.DRW_DrawRoundRect({corner, key}, 10, p.color(index), Drawing::filled);
    p.uf_draw_text({corner + QPoint(18, 0), QSize(120, 20)}, p.model.labels.value(index), label_font);
}

} // namespace

void uf_chart_nightingale(Painting& p) {
    p.uf_draw_title();
    const std::vector<Slice> slices = slices_of(p.model);
    const int left = legend_left(p);
    const Disc rose = pie_disc(p, left);
    if (slices.empty() || rose.diameter <= 0) return;

    p.geometry.discs = {rose};
    std::vector<Leader> leaders;
    for (const Slice& slice : slices) {
        const Disc petal = random_petal(rose);
        draw_slice(p, petal, slice, &slice == &slices.back() ? p.hover.pie_out : 0);
        leaders.emplace_back(rose.centre(), petal.diameter / 2.0, slice);
    }
    // After all petals, since a long one would cover the value of a short neighbour.
    for (const Slice& slice : slices) {
        if (slice.value) draw_value(p, leaders[slice.index], *slice.value);
        draw_key(p, left, slice.index);
    }
    fill_sector(p, {rose.centre() - QPoint(10, 10), 20}, 0, 360, p.chart.il_backcolor);
}

} // namespace dashboard
