#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "chart/renderers.h"

#include <QLineF>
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
/// Between the starts of two leaders, where slices are too thin to keep them apart; wider where leaders that fan
/// out from a crowd of thin slices would meet.
constexpr int leader_spacings[] = {4, 8, 14};
/// Two leaders nearer than this read as one.
constexpr double leader_clearance = 2;

/// The lines of a label in one font.
struct LabelText {
    QStringList lines;
    Font font;
    int width = 0; ///< Of the widest line.
    int line_height = 0;

    QSize size() const { return {width, line_height * int(lines.size())}; }
};

/// "name:value" where the width holds it, else the name in as many lines as it takes, then the value. The colon
/// stays with the name, and the value is never broken, however wide: a figure in two lines reads as two figures.
LabelText label_text(Painting& p, const QString& name, const QString& value, const Font& font, int width) {
    LabelText text{{name + ":" + value}, font};
    if (p.text_width(text.lines.front(), font) > width) {
        text.lines.clear();
        for (const QString& line : broken(name, font, width - p.text_width(":", font))) text.lines << line.trimmed();
        if (text.lines.empty()) text.lines << QString();
        text.lines.back() += ":";
        text.lines << value;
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
    Disc pie;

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

/// Bends level with the label where it has a line at that height, and then runs into it, else ends at the label's
/// edge nearest the bend. A bend moved to the label's height stays outside the circle that the bends lie on, so
/// that the leader does not run back over the pie.
void lead_to(Leader& leader, QPoint centre, const QRect& box, int line_height) {
    const QPoint bend = leader.bend;
    const bool beside = leader.leftward ? bend.x() > box.right() : bend.x() < box.left();
    if (!beside) {
        leader.end = {std::clamp(bend.x(), box.left(), box.right()),
                      box.y() > bend.y() ? box.top() - 1 : box.bottom() + 1};
        return;
    }
    const int y = std::clamp(bend.y(), box.y() + line_height / 2, box.y() + box.height() - line_height / 2);
    leader.end = {leader.leftward ? box.right() + gap : box.left() - gap, y};
    if (y == bend.y()) return;
    const QPoint off = bend - centre;
    const double across = std::sqrt(std::max(0, QPoint::dotProduct(off, off) - (y - centre.y()) * (y - centre.y())));
    const int x = leader.leftward ? std::min(bend.x(), int(std::floor(centre.x() - across)))
                                  : std::max(bend.x(), int(std::ceil(centre.x() + across)));
    leader.bend = {leader.leftward ? std::max(x, leader.end.x()) : std::min(x, leader.end.x()), y};
}

/// One slice's label on its way to its place.
struct SliceLabel {
    Slice slice;
    Leader leader;
    double direction; ///< Of the leader, in degrees clockwise from twelve o'clock.
    QString name, value;
    LabelText text = {};
    int top = 0;
    QRect box = {};

    int height() const { return text.size().height(); }
    int wanted_top() const { return leader.bend.y() - height() / 2; }
    QPolygon line(QPoint centre) const {
        Leader led = leader;
        lead_to(led, centre, box, text.line_height);
        return {led.start, led.bend, led.end};
    }
};

/// The least distance between two pieces of line; 0 where they cross.
double distance(const QLineF& a, const QLineF& b) {
    if (a.intersects(b) == QLineF::BoundedIntersection) return 0;
    const auto from = [](QPointF point, const QLineF& line) {
        const QPointF along = line.p2() - line.p1();
        const double length = QPointF::dotProduct(along, along);
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(point - line.p1(), along) / length, 0.0, 1.0) : 0;
        return QLineF(point, line.p1() + t * along).length();
    };
    return std::min({from(a.p1(), b), from(a.p2(), b), from(b.p1(), a), from(b.p2(), a)});
}

/// Whether the leaders of a side cross one another or the pie or another label, or run so near one another that two
/// read as one.
bool tangled(std::span<const SliceLabel> labels, const LabelRoom& room) {
    const QPoint centre = room.pie.centre();
    std::vector<QPolygon> lines;
    for (const SliceLabel& label : labels) lines.push_back(label.line(centre));
    const auto meet = [](const QPolygon& a, const QPolygon& b, double clearance) {
        for (int k = 0; k + 1 < a.size(); ++k)
            for (int l = 0; l + 1 < b.size(); ++l)
                if (distance({a[k], a[k + 1]}, {b[l], b[l + 1]}) < clearance) return true;
        return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (meet(lines[i], {centre, centre}, room.pie.diameter / 2.0)) return true;
        for (size_t j = 0; j < lines.size(); ++j) {
            if (j == i) continue;
            const QRect inside = labels[j].box.adjusted(1, 1, -1, -1);
            const QPolygon edges{inside.topLeft(), inside.topRight(), inside.bottomRight(), inside.bottomLeft(),
                                 inside.topLeft()};
            if (meet(lines[i], edges, 0.5) || (j > i && meet(lines[i], lines[j], leader_clearance))) return true;
        }
    }
    return false;
}

/// What a layout lacks when a label is taller than the room for it, and would cover the pie or leave the surface.
constexpr int no_room = std::numeric_limits<int>::max();

/// Moves places, in their order, as little as keeps each `room` after the one before it: those that would come too
/// near stand together where the mean of their places wants them. `room[i]` is what place i keeps after place i - 1.
void spread(std::vector<double>& places, const std::vector<double>& room) {
    // In places less the room before them, which only have to rise, runs of equal places at the mean of their own.
    struct Run {
        size_t first, count;
        double sum;
    };
    std::vector<double> before(places.size());
    std::vector<Run> runs;
    for (size_t i = 0; i < places.size(); ++i) {
        before[i] = i > 0 ? before[i - 1] + room[i] : 0;
        runs.push_back({i, 1, places[i] - before[i]});
        for (; runs.size() > 1; runs.pop_back()) {
            Run &earlier = runs[runs.size() - 2], &last = runs.back();
            if (earlier.sum / earlier.count <= last.sum / last.count) break;
            earlier.sum += last.sum;
            earlier.count += last.count;
        }
    }
    for (const Run& run : runs)
        for (size_t i = run.first; i < run.first + run.count; ++i) places[i] = run.sum / run.count + before[i];
}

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
    std::vector<double> places, heights;
    for (const SliceLabel& label : labels) {
        heights.push_back(places.empty() ? 0 : labels[places.size() - 1].height() + apart);
        places.push_back(label.wanted_top());
    }
    spread(places, heights);
    for (int y = top, i = 0; SliceLabel & label : labels)
        y = (label.top = std::max(int(std::lround(places[i++])), y)) + label.height() + apart;
    for (int y = bottom; SliceLabel & label : labels | std::views::reverse)
        y = (label.top = std::min(label.top, y - label.height())) - apart;
    return 0;
}

/// How well the labels of a side fit: the rows that they lack, and whether their leaders meet.
struct Fit {
    int lack = 0;
    bool tangled = false;

    bool fits() const { return lack == 0 && !tangled; }
};

/// Lays out the labels of one side, top to bottom, in a font and broken to a width. Where they are too wide to
/// pass the circle level with its centre, they go above and below it, as their leaders do. Where leaders would
/// meet, the labels stand further out, as far as the surface lets them.
Fit lay_out_side(Painting& p, const LabelRoom& room, std::span<SliceLabel> labels, const Font& font, int width) {
    if (labels.empty()) return {};
    if (width <= 0) return {no_room};
    int widest = 0;
    for (SliceLabel& label : labels) {
        label.text = label_text(p, label.name, label.value, font, width);
        widest = std::max(widest, label.text.width);
    }
    const bool leftward = labels.front().leader.leftward;
    // Labels too wide for the side even above the circle still stand beside it, in their order, and are moved onto
    // the surface when they are drawn.
    const std::optional<double> fits = room.band(widest, leftward);
    const double band = fits.value_or(0);

    int lack = 0;
    if (band == 0) {
        lack = stack(labels, room.top, room.bottom);
    } else {
        const auto below = std::ranges::find_if(
            labels, [&](const SliceLabel& label) { return label.leader.bend.y() >= room.centre.y(); });
        const size_t above = below - labels.begin();
        const int upper = stack(labels.first(above), room.top, int(std::floor(room.centre.y() - band)));
        const int lower = stack(labels.subspan(above), int(std::ceil(room.centre.y() + band)), room.bottom);
        lack = upper == no_room || lower == no_room ? no_room : upper + lower;
    }
    if (!fits) lack = no_room;
    // In a column, so that every leader ends before the labels begin.
    const int column = room.column(leftward, band);
    const int spare = (leftward ? column : room.width - column) - widest;
    for (int out = 0;; out = std::min(std::max(gap, 2 * out), spare)) {
        for (SliceLabel& label : labels) {
            const QSize size = label.text.size();
            label.box = {{leftward ? column - out - size.width() : column + out, label.top}, size};
        }
        // Labels that overlap may leave the surface; they are moved onto it, but kept in their order.
        for (int i = int(labels.size()) - 1, y = room.bottom; lack > 0 && i >= 0; --i)
            labels[i].box.moveTop(y = std::min({labels[i].box.top(), room.bottom - labels[i].box.height(), y}));
        for (SliceLabel& label : labels) label.box.moveTop(std::max(label.box.top(), 0));
        const bool meet = lack == 0 && tangled(labels, room);
        if (!meet || out >= spare) return {lack, meet};
    }
}

/// Whether a side has more labels than lines of the font fit down the surface, so that they overlap at any width.
bool crowded(Painting& p, const LabelRoom& room, const std::vector<SliceLabel>& side, const Font& font) {
    return std::ssize(side) * p.drw.DRW_CalcTextSize("一", font).height() > room.bottom - room.top;
}

/// Beside the circle where a side's labels fit there. Where they do not, they take more of the width, above and
/// below the circle, as far as that makes them fit; where nothing does, they overlap beside it.
Fit lay_out_side_widening(Painting& p, const LabelRoom& room, std::vector<SliceLabel>& side, const Font& font) {
    if (side.empty()) return {};
    const bool leftward = side.front().leader.leftward;
    // Labels that overlap anyway need look no further than the first width that lets them be whole.
    const bool overlap = crowded(p, room, side, font);
    const int step = p.text_width("一", font), widest = room.open(leftward);
    std::vector<SliceLabel> chosen;
    Fit chosen_fit{no_room};
    for (int width = std::max(room.beside(leftward), step);; width = std::min(width + step, widest)) {
        std::vector<SliceLabel> tried = side;
        const Fit fit = lay_out_side(p, room, tried, font, width);
        if (chosen.empty() || fit.lack == 0 || (chosen_fit.lack == no_room && fit.lack < no_room)) {
            chosen = std::move(tried);
            chosen_fit = fit;
        }
        if (chosen_fit.lack == 0 || (overlap && chosen_fit.lack < no_room) || width >= widest) break;
    }
    side = std::move(chosen);
    return chosen_fit;
}

/// How well the labels fit on the side that lacks more, and whether leaders meet on either.
Fit lay_out(Painting& p, const LabelRoom& room, std::array<std::vector<SliceLabel>, 2>& sides, const Font& font) {
    const Fit left = lay_out_side_widening(p, room, sides[0], font);
    const Fit right = lay_out_side_widening(p, room, sides[1], font);
    return {std::max(left.lack, right.lack), left.tangled || right.tangled};
}

/// The labels on either side of the pie, each side in order down it. Slices of 0 or less only when `all`, and
/// only where their leaders have room of their own, since such a slice has no width to show whose leader is whose.
/// Where thin slices would give their leaders one start, the leaders fan out from there, `spacing` apart.
std::array<std::vector<SliceLabel>, 2> sides_of(Painting& p, const Disc& pie, const std::vector<Slice>& slices,
                                                bool all, int spacing = leader_spacings[0]) {
    const double radius = pie.diameter / 2.0;
    std::array<std::vector<SliceLabel>, 2> sides;
    for (const Slice& slice : slices)
        if (slice.value && (all || slice.share > 0)) {
            const Leader leader(pie.centre(), radius, slice);
            sides[leader.leftward].push_back(
                {slice, leader, slice.middle(), p.model.labels.value(slice.index), number_text(*slice.value)});
        }
    // Down either side, the middle of a slice falls as its cosine rises from -1 at twelve o'clock.
    const auto descent = [](const SliceLabel& label) { return -std::cos(qDegreesToRadians(label.direction)); };
    // As many degrees as part the starts of two leaders by `spacing`.
    const double apart = qRadiansToDegrees(spacing / (radius + 2));
    for (auto& side : sides) {
        std::ranges::stable_sort(side, {}, descent);
        const bool leftward = &side == &sides[1];
        // Degrees down the side from twelve o'clock.
        const auto down_of = [&](const SliceLabel& label) {
            return std::fmod((leftward ? 360 - label.direction : label.direction) + 90 + 720, 360) - 90;
        };
        std::vector<SliceLabel> kept;
        for (auto label = side.begin(); label != side.end(); ++label) {
            const auto near = [&](const SliceLabel& other) {
                return std::abs(down_of(other) - down_of(*label)) < apart;
            };
            const bool crowding = (!kept.empty() && near(kept.back())) ||
                                  std::any_of(label + 1, side.end(), [&](const SliceLabel& other) {
                                      return other.slice.share > 0 && near(other);
                                  });
            if (label->slice.share > 0 || !crowding) kept.push_back(*label);
        }
        std::vector<double> down;
        for (const SliceLabel& label : kept) down.push_back(down_of(label));
        spread(down, std::vector<double>(down.size(), apart));
        // Within the side, from twelve o'clock down to six, and clear of the leaders of the other side there.
        for (size_t i = down.size(); i-- > 0;)
            down[i] = std::min(down[i], i + 1 < down.size() ? down[i + 1] - apart : 180 - apart / 2);
        for (size_t i = 0; i < down.size(); ++i) down[i] = std::max(down[i], i > 0 ? down[i - 1] + apart : apart / 2);
        for (size_t i = 0; i < kept.size(); ++i) {
            kept[i].direction = leftward ? 360 - down[i] : down[i];
            kept[i].leader = Leader(pie.centre(), radius, kept[i].direction);
            kept[i].leader.leftward = leftward;
        }
        side = std::move(kept);
    }
    return sides;
}

/// Both sides in the order of the slices, in which the painting records them.
std::vector<SliceLabel> by_slice(std::array<std::vector<SliceLabel>, 2> sides) {
    std::vector<SliceLabel> labels = std::move(sides[0]);
    labels.insert(labels.end(), sides[1].begin(), sides[1].end());
    std::ranges::sort(labels, {}, [](const SliceLabel& label) { return label.slice.index; });
    return labels;
}

/// In the largest font in which all fit beside the pie without overlapping, and with leaders that do not meet.
/// Slices of 0 or less make way where they would not let the others fit or would tangle the leaders. Where no font
/// keeps the leaders apart, labels take the largest in which they fit; where even the smallest font is too large,
/// labels overlap.
std::vector<SliceLabel> laid_out_labels(Painting& p, const LabelRoom& room, const Disc& pie,
                                        const std::vector<Slice>& slices) {
    const bool any_empty =
        std::ranges::any_of(slices, [](const Slice& slice) { return slice.value && slice.share <= 0; });
    std::optional<std::vector<SliceLabel>> tangled;
    for (const bool all : {true, false}) {
        if (!all && !any_empty) break;
        for (const int spacing : leader_spacings) {
            auto sides = sides_of(p, pie, slices, all, spacing);
            for (Font font = label_font; font.points >= smallest_points; --font.points) {
                if (crowded(p, room, sides[0], font) || crowded(p, room, sides[1], font)) continue;
                const Fit fit = lay_out(p, room, sides, font);
                if (fit.fits()) return by_slice(std::move(sides));
                if (fit.lack == 0 && !tangled) tangled = by_slice(sides);
            }
        }
    }
    if (tangled) return std::move(*tangled);
    auto sides = sides_of(p, pie, slices, false);
    lay_out(p, room, sides, {label_font.family, smallest_points});
    return by_slice(std::move(sides));
}

/// Where a piece of line last leaves a circle on its way from `from` to `to`; nothing where `to` is inside, or where
/// the line does not meet the circle.
std::optional<QPointF> leaving(QPointF from, QPointF to, QPointF centre, double radius) {
    const QPointF along = to - from, off = from - centre;
    const double a = QPointF::dotProduct(along, along), b = QPointF::dotProduct(off, along);
    const double c = QPointF::dotProduct(off, off) - radius * radius;
    if (a == 0 || QPointF::dotProduct(to - centre, to - centre) < radius * radius || b * b < a * c) return {};
    return from + std::max(0.0, (-b + std::sqrt(b * b - a * c)) / a) * along;
}

/// A slice pulled out by `move_out` covers the start of its leader, and maybe its bend, since the labels keep their
/// places: the leader starts at the slice's rim, where it leaves the slice, and keeps the rest of its way.
void pull_out(Leader& leader, const Disc& pie, const Slice& slice, int move_out) {
    const double radius = pie.diameter / 2.0, middle = qDegreesToRadians(slice.middle());
    const QPointF centre =
        QPointF(pie.corner) + QPointF(radius, radius) + move_out * QPointF(std::sin(middle), -std::cos(middle));
    // Clear of the slice's outline, also where the start is made whole.
    const double rim = radius + 1.5;
    const auto inside = [&](QPoint point) { return QLineF(centre, point).length() < rim; };
    if (!inside(leader.start)) return;
    if (!inside(leader.bend)) {
        leader.start = leaving(leader.start, leader.bend, centre, rim).value_or(leader.bend).toPoint();
        return;
    }
    leader.start = leader.bend = leaving(leader.bend, leader.end, centre, rim).value_or(leader.end).toPoint();
}

/// Its leader from the slice, pulled out with it, then its lines.
void draw_label(Painting& p, const SliceLabel& label, const Disc& pie, int move_out) {
    const LabelText& text = label.text;
    // Only a label taller than any room round the pie juts out, and then it had better cover the pie than be cut.
    const QRect box = moved_onto(p.geometry.surface, label.box);
    Leader leader = label.leader;
    lead_to(leader, pie.centre(), box, text.line_height);
    if (move_out > 0) pull_out(leader, pie, label.slice, move_out);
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
    // The slice under the pointer is pulled out by a twentieth of the diameter.
    const int pulled_out = pie.diameter / 20;
    const auto move_out = [&](const Slice& slice) { return p.hover.index == slice.index + 1 ? pulled_out : 0; };
    for (const Slice& slice : slices) {
        p.geometry.sweeps.push_back(slice.end - slice.begin);
        p.hover.pie_out = move_out(slice);
        draw_slice(p, pie, slice, p.hover.pie_out);
    }
    if (p.chart.ib_link) hollow(p, pie, 5);

    // After every slice, since one that is pulled out would cover its neighbours' labels and leaders. Clear of the
    // rim of any slice pulled out, so that the labels stay where they are as the pointer moves.
    const double radius = pie.diameter / 2.0;
    const QSize surface = p.geometry.surface;
    const LabelRoom room{QPointF(pie.corner) + QPointF(radius, radius),
                         radius + std::max(12, pulled_out) + gap,
                         p.title_height(),
                         surface.height(),
                         surface.width(),
                         pie};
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
