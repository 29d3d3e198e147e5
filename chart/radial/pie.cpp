#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "chart/renderers.h"

#include <array>

namespace dashboard {
namespace {

/// "name:value" at the end of the leader; in two smaller lines where the surface ends too soon. The labels of thin
/// slices make way for one another, up or down as far as the surface goes, and their leaders follow them. A pie has
/// no legend, so a slice with a share keeps its label even on a side that is full, over the others.
void draw_slice_label(Painting& p, const Disc& pie, const Slice& slice, int move_out, std::array<bool, 2>& full) {
    Leader leader(pie.centre(), pie.diameter / 2.0 + move_out, slice);
    constexpr int gap = 2;
    const int room = (leader.leftward ? leader.end.x() : p.geometry.surface.width() - leader.end.x()) - gap;
    const QString name = p.model.labels.value(slice.index) + ":", value = number_text(*slice.value);
    QStringList lines{name + value};
    Font font = label_font;
    if (p.text_width(lines.front(), font) > room) {
        font = p.fitted(small_font, {name, value}, room);
        lines = {p.elided(name, font, room), value};
    }
    QSize line;
    for (const QString& text : std::as_const(lines)) line = line.expandedTo(p.drw.DRW_CalcTextSize(text, font));

    const int height = line.height() * int(lines.size());
    QRect wanted(leader.end - QPoint(leader.leftward ? line.width() + gap : -gap, height / 2),
                 QSize(line.width(), height));
    // Not beyond the surface's edge either, where no place would ever be free.
    wanted.moveLeft(std::clamp(wanted.x(), 0, std::max(0, p.geometry.surface.width() - wanted.width())));
    const int outward = leader.end.y() < pie.centre().y() ? -1 : 1;
    bool& side_full = full[leader.leftward];
    std::optional<QRect> box;
    for (int step = 0; !box && !side_full && step <= 2 * p.geometry.surface.height(); ++step)
        box = p.claim(wanted.translated(0, outward * (step % 2 ? step + 1 : -step)));
    side_full = !box;
    if (!box && slice.share <= 0) return;
    if (!box) box = p.geometry.labels.emplace_back(wanted);

    leader.end.setY(box->y() + height / 2);
    leader.draw(p);
    for (int i = 0; i < lines.size(); ++i)
        p.uf_draw_text(box->translated(0, i * line.height()), lines[i], font,
                       leader.leftward ? Drawing::right : Drawing::left);
}

} // namespace

void uf_chart_pie(Painting& p) {
    p.uf_draw_title();
    const std::vector<Slice> slices = slices_of(p.model);
    const Disc pie = pie_disc(p, p.geometry.surface.width());
    if (slices.empty() || pie.diameter <= 0) return;

    p.geometry.discs = {pie};
    std::array<bool, 2> full{}; // the sides on which no label finds room any more
    for (const Slice& slice : slices) {
        p.geometry.sweeps.push_back(slice.end - slice.begin);
        p.hover.pie_out = p.hover.index == slice.index + 1 ? pie.diameter / 20 : 0;
        draw_slice(p, pie, slice, p.hover.pie_out);
        if (slice.value) draw_slice_label(p, pie, slice, p.hover.pie_out, full);
    }
    if (p.chart.ib_link) hollow(p, pie, 5);

    if (const int i = p.hover.index - 1; i >= 0 && i < std::ssize(slices) && slices[i].share > 0) {
        const QStringList parts{p.model.labels.value(i), number_text(*slices[i].value),
                                number_text(rounded(slices[i].share * 100, 2)) + "%"};
        p.draw_tooltip(parts.join(" , "), pie.centre().x());
    }
}

} // namespace dashboard
