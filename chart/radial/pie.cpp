#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "chart/renderers.h"

#include <QtMath>

#include <cmath>
#include <ranges>
#include <span>

namespace dashboard {
namespace {

/// Between a leader and its label, and between a label and the circle that the leaders bend in.
constexpr int gap = 2;
/// Between the labels of a side, where they have room for it.
constexpr int label_spacing = 3;

/// The lines of a label in one font.
struct LabelText {
    QStringList lines;
    Font font;
    int width = 0; ///< Of the widest line.
    int line_height = 0;

    QSize size() const { return {width, line_height * int(lines.size())}; }
};

/// "name:value" where the width holds it, else the name and the value, each in as many lines as it takes.
LabelText label_text(Painting& p, const QString& name, const QString& value, const Font& font, int width) {
    LabelText text{{name + value}, font};
    if (p.text_width(name + value, font) > width) {
        text.lines.clear();
        for (const QString& part : {name, value})
            for (const QString& line : broken(part, font, width)) text.lines << line.trimmed();
    }
    for (const QString& line : std::as_const(text.lines)) {
        const QSize size = p.drw.DRW_CalcTextSize(line, font);
        text.width = std::max(text.width, size.width());
        text.line_height = size.height();
    }
    return text;
}

/// Where labels may go: outside a circle round the pie that holds the bent part of every leader, so that no label
/// covers the pie or a leader's bend, and on the surface below the title.
struct LabelRoom {
    QPointF centre;
    double radius;
    int top, bottom, width;

    /// Where the labels of a side begin, or end on the left, when they keep `band` above or below the centre.
    int column(bool leftward, double band) const {
        const double reach = std::max<double>(gap, std::sqrt(std::max(0.0, radius * radius - band * band)));
        return leftward ? int(std::floor(centre.x() - reach)) : int(std::ceil(centre.x() + reach));
    }

    /// The widest text beside the circle, level with its centre.
    int beside(bool leftward) const {
        return leftward ? int(std::floor(centre.x() - radius)) : width - int(std::ceil(centre.x() + radius));
    }

    /// The widest text above or below the circle.
    int open(bool leftward) const {
        return leftward ? int(std::floor(centre.x() - gap)) : width - int(std::ceil(centre.x() + gap));
    }

    /// How far above and below the centre a box as wide as this one cannot go, since it would not fit between the
    /// circle and the surface's edge there. Nothing when it does not fit even above the circle.
    std::optional<double> band(int box_width, bool leftward) const {
        const double free = leftward ? centre.x() - box_width : width - box_width - centre.x();
        if (free < gap) return std::nullopt;
        return free >= radius ? 0 : std::sqrt(radius * radius - free * free);
    }
};

/// One slice's label on its way to its place.
struct SliceLabel {
    Slice slice;
    Leader leader;
    QString name, value;
    LabelText text = {};
    int top = 0;
    QRect box = {};

    int height() const { return text.size().height(); }
    int wanted_top() const { return leader.bend.y() - height() / 2; }
};

/// What a layout lacks when a label is taller than the room for it, and would cover the pie or leave the surface.
constexpr int no_room = std::numeric_limits<int>::max();

/// Stacks labels from `top` to `bottom`, in their order and each as near its leader's bend as the others let it,
/// a little apart where there is room, so that one label does not read on into the next. Where they do not fit, they
/// overlap one another evenly. Answers the rows that they lack.
int stack(std::span<SliceLabel> labels, int top, int bottom) {
    if (labels.empty()) return 0;
    int total = 0, tallest = 0;
    for (const SliceLabel& label : labels) {
        total += label.height();
        tallest = std::max(tallest, label.height());
    }
    const int room = bottom - top, gaps = int(labels.size()) - 1;
    if (const int lack = total - room; lack > 0) {
        const int steps = std::max(1, gaps), spread = std::max(0, room - tallest);
        for (int i = 0; SliceLabel & label : labels) label.top = top + spread * i++ / steps;
        return tallest > room ? no_room : lack;
    }
    const int apart = gaps > 0 ? std::min(label_spacing, (room - total) / gaps) : 0;
    for (int y = top; SliceLabel & label : labels)
        y = (label.top = std::max(label.wanted_top(), y)) + label.height() + apart;
    for (int y = bottom; SliceLabel & label : labels | std::views::reverse)
        y = (label.top = std::min(label.top, y - label.height())) - apart;
    return 0;
}

/// Lays out the labels of one side, top to bottom, in a font and broken to a width. Where they are too wide to
/// pass the circle level with its centre, they go above and below it, as their leaders do. Answers the rows that
/// they lack.
int lay_out_side(Painting& p, const LabelRoom& room, std::span<SliceLabel> labels, const Font& font, int width) {
    if (labels.empty()) return 0;
    if (width <= 0) return no_room;
    int widest = 0;
    for (SliceLabel& label : labels) {
        label.text = label_text(p, label.name, label.value, font, width);
        widest = std::max(widest, label.text.width);
    }
    const std::optional<double> band = room.band(widest, labels.front().leader.leftward);
    if (!band) return no_room;

    int lack = 0;
    if (*band == 0) {
        lack = stack(labels, room.top, room.bottom);
    } else {
        const auto below = std::ranges::find_if(
            labels, [&](const SliceLabel& label) { return label.leader.bend.y() >= room.centre.y(); });
        const size_t above = below - labels.begin();
        const int upper = stack(labels.first(above), room.top, int(std::floor(room.centre.y() - *band)));
        const int lower = stack(labels.subspan(above), int(std::ceil(room.centre.y() + *band)), room.bottom);
        lack = upper == no_room || lower == no_room ? no_room : upper + lower;
    }
    // In a column, so that every leader ends before the labels begin.
    const int column = room.column(labels.front().leader.leftward, *band);
    for (SliceLabel& label : labels) {
        const QSize size = label.text.size();
        label.box = {{label.leader.leftward ? column - size.width() : column, label.top}, size};
    }
    return lack;
}

/// Whether a side has more labels than lines of the font fit down the surface, so that they overlap at any width.
bool crowded(Painting& p, const LabelRoom& room, const std::vector<SliceLabel>& side, const Font& font) {
    return std::ssize(side) * p.drw.DRW_CalcTextSize("一", font).height() > room.bottom - room.top;
}

/// Beside the circle where a side's labels fit there. Where they do not, they take more of the width, above and
/// below the circle, as far as that makes them fit; where nothing does, they overlap beside it. Answers the rows
/// that they lack.
int lay_out_side_widening(Painting& p, const LabelRoom& room, std::vector<SliceLabel>& side, const Font& font) {
    if (side.empty()) return 0;
    const bool leftward = side.front().leader.leftward;
    // Labels that overlap anyway need look no further than the first width that lets them be whole.
    const bool overlap = crowded(p, room, side, font);
    const int step = p.text_width("一", font), widest = room.open(leftward);
    std::vector<SliceLabel> chosen;
    int chosen_lack = no_room;
    for (int width = std::max(room.beside(leftward), step);; width = std::min(width + step, widest)) {
        std::vector<SliceLabel> tried = side;
        const int lack = lay_out_side(p, room, tried, font, width);
        if (chosen.empty() || lack == 0 || (chosen_lack == no_room && lack < no_room)) {
            chosen = std::move(tried);
            chosen_lack = lack;
        }
        if (chosen_lack == 0 || (overlap && chosen_lack < no_room) || width >= widest) break;
    }
    side = std::move(chosen);
    return chosen_lack;
}

/// Answers the rows that the labels lack on the side that lacks more.
int lay_out(Painting& p, const LabelRoom& room, std::array<std::vector<SliceLabel>, 2>& sides, const Font& font) {
    return std::max(lay_out_side_widening(p, room, sides[0], font), lay_out_side_widening(p, room, sides[1], font));
}

/// The labels on either side of the pie, each side in order down it. Slices of 0 or less only when `all`.
std::array<std::vector<SliceLabel>, 2> sides_of(Painting& p, const Disc& pie, const std::vector<Slice>& slices,
                                                bool all) {
    std::array<std::vector<SliceLabel>, 2> sides;
    for (const Slice& slice : slices)
        if (slice.value && (all || slice.share > 0)) {
            const Leader leader(pie.centre(), pie.diameter / 2.0, slice);
            sides[leader.leftward].push_back(
                {slice, leader, p.model.labels.value(slice.index) + ":", number_text(*slice.value)});
        }
    // Down either side, the middle of a slice falls as its cosine rises from -1 at twelve o'clock.
    const auto descent = [](const SliceLabel& label) {
        return -std::cos(qDegreesToRadians((label.slice.begin + label.slice.end) / 2.0 + 90));
    };
    for (auto& side : sides) std::ranges::stable_sort(side, {}, descent);
    return sides;
}

/// Both sides in the order of the slices, in which the painting records them.
std::vector<SliceLabel> by_slice(std::array<std::vector<SliceLabel>, 2> sides) {
    std::vector<SliceLabel> labels = std::move(sides[0]);
    labels.insert(labels.end(), sides[1].begin(), sides[1].end());
    std::ranges::sort(labels, {}, [](const SliceLabel& label) { return label.slice.index; });
    return labels;
}

/// In the largest font in which all fit beside the pie without overlapping. Slices of 0 or less make way where
/// they would not let the others fit, and where even then the smallest font is too large, labels overlap.
std::vector<SliceLabel> laid_out_labels(Painting& p, const LabelRoom& room, const Disc& pie,
                                        const std::vector<Slice>& slices) {
    const bool any_empty =
        std::ranges::any_of(slices, [](const Slice& slice) { return slice.value && slice.share <= 0; });
    for (const bool all : {true, false}) {
        if (!all && !any_empty) break;
        auto sides = sides_of(p, pie, slices, all);
        for (Font font = label_font; font.points >= smallest_points; --font.points) {
            const bool fits_down = !crowded(p, room, sides[0], font) && !crowded(p, room, sides[1], font);
            if (fits_down && lay_out(p, room, sides, font) == 0) return by_slice(std::move(sides));
        }
    }
    auto sides = sides_of(p, pie, slices, false);
    lay_out(p, room, sides, {label_font.family, smallest_points});
    return by_slice(std::move(sides));
}

/// Ends level with the bend where the label reaches that height, else at the label's edge nearest the bend.
QPoint leader_end(const Leader& leader, const QRect& box, int line_height) {
    const QPoint bend = leader.bend;
    const bool beside = leader.leftward ? bend.x() > box.right() : bend.x() < box.left();
    if (!beside)
        return {std::clamp(bend.x(), box.left(), box.right()), box.y() > bend.y() ? box.top() - 1 : box.bottom() + 1};
    const int y = std::clamp(bend.y(), box.y() + line_height / 2, box.y() + box.height() - line_height / 2);
    return {leader.leftward ? box.right() + gap : box.left() - gap, y};
}

/// Its leader from the slice, pulled out with it, then its lines.
void draw_label(Painting& p, const SliceLabel& label, const Disc& pie, int move_out) {
    const LabelText& text = label.text;
    // Only a label taller than any room round the pie juts out, and then it had better cover the pie than be cut.
    const QRect box = moved_onto(p.geometry.surface, label.box);
    Leader leader = label.leader;
    // The leader starts at the pulled-out slice, but bends where it always does, out of the labels' way.
    if (move_out > 0)
        leader.start = Leader(pie.centre(), pie.diameter / 2.0 + std::min(move_out, 10), label.slice).start;
    leader.end = leader_end(leader, box, text.line_height);
    leader.draw(p);
    for (int i = 0; i < text.lines.size(); ++i)
        p.uf_draw_text(box.translated(0, i * text.line_height), text.lines[i], text.font,
                       leader.leftward ? Drawing::right : Drawing::left);

    p.geometry.labels.push_back(box);
    p.geometry.slice_labels[label.slice.index] = text.lines;
    p.geometry.leaders[label.slice.index] = {leader.start, leader.bend, leader.end};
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

    // After every slice, since one that is pulled out would cover its neighbours' labels and leaders.
    const double radius = pie.diameter / 2.0;
    const QSize surface = p.geometry.surface;
    const LabelRoom room{QPointF(pie.corner) + QPointF(radius, radius), radius + 12 + gap, p.title_height(),
                         surface.height(), surface.width()};
    p.geometry.slice_labels.resize(slices.size());
    p.geometry.leaders.resize(slices.size());
    for (const SliceLabel& label : laid_out_labels(p, room, pie, slices))
        draw_label(p, label, pie, move_out(label.slice));

    if (const int i = p.hover.index - 1; i >= 0 && i < std::ssize(slices) && slices[i].share > 0) {
        const QStringList parts{p.model.labels.value(i), number_text(*slices[i].value),
                                number_text(rounded(slices[i].share * 100, 2)) + "%"};
        p.draw_tooltip(parts.join(" , "), pie.centre().x());
    }
}

} // namespace dashboard
