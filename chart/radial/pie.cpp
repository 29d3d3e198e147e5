#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "chart/renderers.h"

#include <array>
#include <cmath>

namespace dashboard {
namespace {

/// Between a leader and its text, and between a label and the pie.
constexpr int gap = 2;

/// The lines of a label in one font, and the size of the widest.
struct LabelText {
    QStringList lines;
    Font font;
    QSize line;

    QSize size() const { return {line.width(), line.height() * int(lines.size())}; }
};

/// "name:value" where the room holds it, then the name and the value in two lines, in each smaller font that the
/// room holds. Where even the smallest is too wide, that one alone: a label is never cut.
std::vector<LabelText> label_texts(Painting& p, const QString& name, const QString& value, int room) {
    std::vector<LabelText> texts;
    const auto add = [&](const QStringList& lines, const Font& font) {
        QSize line;
        for (const QString& text : lines) line = line.expandedTo(p.drw.DRW_CalcTextSize(text, font));
        texts.push_back({lines, font, line});
    };
    if (p.text_width(name + value, label_font) <= room) add({name + value}, label_font);
    for (Font font = p.fitted(small_font, {name, value}, room); font.points >= smallest_points; --font.points)
        add({name, value}, font);
    return texts;
}

/// Moves a box outward, on its side of the pie, until it is clear of the circle. Above and below the pie, and beside
/// its rounding, a label can come nearer than the square that holds the pie.
QRect off_pie(const Disc& pie, QRect box, bool leftward) {
    const double radius = pie.diameter / 2.0;
    const QPointF centre = QPointF(pie.corner) + QPointF(radius, radius);
    const double rise = std::max({0.0, box.y() - centre.y(), centre.y() - (box.y() + box.height())});
    if (rise >= radius) return box;
    const double reach = std::sqrt(radius * radius - rise * rise);
    if (leftward)
        box.moveLeft(std::min(box.x(), int(std::floor(centre.x() - reach)) - gap - box.width()));
    else
        box.moveLeft(std::max(box.x(), int(std::ceil(centre.x() + reach)) + gap));
    return box;
}

/// At the end of the leader, in the largest of the texts that fits beside the pie. The labels of thin slices make way
/// for one another, up or down as far as the surface goes, and their leaders follow them. A pie has no legend, so a
/// slice with a share keeps its label even on a side that is full, over the others.
void draw_slice_label(Painting& p, const Disc& pie, const Slice& slice, int move_out, std::array<bool, 2>& full) {
    Leader leader(pie.centre(), pie.diameter / 2.0 + move_out, slice);
    const QSize surface = p.geometry.surface;
    const int room = (leader.leftward ? leader.end.x() : surface.width() - leader.end.x()) - gap;
    const std::vector<LabelText> texts =
        label_texts(p, p.model.labels.value(slice.index) + ":", number_text(*slice.value), room);

    const int outward = leader.end.y() < pie.centre().y() ? -1 : 1;
    // A text wider than the room moves back to the surface's edge, over the leader's end or under it.
    const auto wide = [&](const LabelText& text) { return text.line.width() > room; };
    const auto box_at = [&](const LabelText& text, int middle) {
        const QSize size = text.size();
        if (wide(text)) middle += outward * (size.height() / 2 + 1);
        const QPoint corner(leader.leftward ? leader.end.x() - gap - size.width() : leader.end.x() + gap,
                            middle - size.height() / 2);
        return off_pie(pie, moved_onto(surface, {corner, size}), leader.leftward);
    };
    // At a height, the largest text that fits beside the pie.
    const auto largest = [&](int middle) {
        const auto fits = [&](const LabelText& text) { return QRect({}, surface).contains(box_at(text, middle)); };
        const auto text = std::ranges::find_if(texts, fits);
        return text == texts.end() ? nullptr : &*text;
    };
    const auto claim = [&](int middle) -> std::optional<std::pair<LabelText, QRect>> {
        const LabelText* text = largest(middle);
        const auto box = text ? p.claim(box_at(*text, middle)) : std::nullopt;
        return box ? std::optional(std::pair(*text, *box)) : std::nullopt;
    };
    bool& side_full = full[leader.leftward];
    std::optional<std::pair<LabelText, QRect>> label;
    for (int step = 0; !label && !side_full && step <= 2 * surface.height(); ++step)
        label = claim(leader.end.y() + outward * (step % 2 ? step + 1 : -step));
    side_full = !label;
    if (!label && slice.share <= 0) return;
    if (!label) {
        const LabelText* text = largest(leader.end.y());
        const LabelText& chosen = text ? *text : texts.back();
        label = {chosen, p.geometry.labels.emplace_back(moved_onto(surface, box_at(chosen, leader.end.y())))};
    }

    const auto& [text, box] = *label;
    if (wide(text))
        leader.end.setY(box.center().y() < pie.centre().y() ? box.y() + box.height() : box.y() - 1);
    else
        leader.end = {leader.leftward ? box.x() + box.width() + gap : box.x() - gap, box.y() + box.height() / 2};
    leader.draw(p);
    for (int i = 0; i < text.lines.size(); ++i)
        p.uf_draw_text(box.translated(0, i * text.line.height()), text.lines[i], text.font,
                       leader.leftward ? Drawing::right : Drawing::left);
    p.geometry.slice_labels[slice.index] = text.lines;
}

} // namespace

void uf_chart_pie(Painting& p) {
    p.uf_draw_title();
    const std::vector<Slice> slices = slices_of(p.model);
    const Disc pie = pie_disc(p, p.geometry.surface.width());
    if (slices.empty() || pie.diameter <= 0) return;

    p.geometry.discs = {pie};
    const auto move_out = [&](const Slice& slice) { return p.hover.index == slice.index + 1 ? pie.diameter / 20 : 0; };
    for (const Slice& slice : slices) {
        p.geometry.sweeps.push_back(slice.end - slice.begin);
        p.hover.pie_out = move_out(slice);
        draw_slice(p, pie, slice, p.hover.pie_out);
    }
    if (p.chart.ib_link) hollow(p, pie, 5);
    // After every slice, since one that is pulled out would cover its neighbours' leaders.
    p.geometry.slice_labels.resize(slices.size());
    std::array<bool, 2> full{}; // the sides on which no label finds room any more
    for (const Slice& slice : slices)
        if (slice.value) draw_slice_label(p, pie, slice, move_out(slice), full);

    if (const int i = p.hover.index - 1; i >= 0 && i < std::ssize(slices) && slices[i].share > 0) {
        const QStringList parts{p.model.labels.value(i), number_text(*slices[i].value),
                                number_text(rounded(slices[i].share * 100, 2)) + "%"};
        p.draw_tooltip(parts.join(" , "), pie.centre().x());
    }
}

} // namespace dashboard
