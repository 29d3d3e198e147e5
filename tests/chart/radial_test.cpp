/*
 * Paints pies, rings, gauges and radars and checks the geometry that chart.painted() gives back,
 * and in places the pixels of the image. Slices lie clockwise from three o'clock, each beginning
 * where the sweeps before it end, while polar() counts clockwise from twelve, so a slice's angle
 * gets 90 added on its way there. The label tests hold labels and leaders against the disc with
 * the helpers at the top. The hover tests work out the pointer's place from the painted disc, so
 * they have to paint before they point.
 */
#include "chart/radial/circle.h"
#include "chart/radial/slices.h"
#include "tests/chart/chart_fixture.h"

#include <QLineF>
#include <QtMath>

#include <random>

namespace dashboard {
namespace {

using testing::ElementsAre;

/// Whether a box takes any of the circle in a disc's square.
bool covers(const QRect& box, const Disc& disc) {
    const double radius = disc.diameter / 2.0;
    const QPointF centre = QPointF(disc.corner) + QPointF(radius, radius);
    // The nearest point is the centre held between the box's edges on each axis, or the centre
    // itself where the box contains it. A box that only touches the rim does not count: with a
    // centre of (200, 150) and a radius of 114, one from 0 to 86 across at that height is 114
    // away, which is not less.
    const QPointF nearest(std::clamp<double>(centre.x(), box.x(), box.x() + box.width()),
                          std::clamp<double>(centre.y(), box.y(), box.y() + box.height()));
    return QLineF(nearest, centre).length() < radius;
}

/// A disc as it is pulled out by `out` pixels toward the middle of a slice.
Disc pulled_out(const Disc& disc, int begin, int end, int out) {
    // Degrees run clockwise because y grows downward: a slice from 0 to 90 has its middle at 45,
    // to the lower right, and pulled out by 10 it moves by (7, 7).
    const double middle = qDegreesToRadians((begin + end) / 2.0);
    return {disc.corner + QPointF(out * std::cos(middle), out * std::sin(middle)).toPoint(), disc.diameter};
}

// The distance to the segment, not to the endless line through it: t is how far along the point
// projects, held to 0 to 1 so that beyond an end the end itself counts. For (5, 5) and a segment
// from (0, 0) to (2, 0), t is 10 / 4 = 2.5, held to 1, which gives the distance to (2, 0), about
// 5.83.
double distance(QPointF point, QLineF line) {
    const QPointF along = line.p2() - line.p1();
    const double length = QPointF::dotProduct(along, along);
    const double t = length > 0 ? QPointF::dotProduct(point - line.p1(), along) / length : 0;
    return QLineF(point, line.pointAt(std::clamp(t, 0.0, 1.0))).length();
}

/// The least distance between two leaders; 0 where they cross.
double distance(const QPolygon& a, const QPolygon& b) {
    // Stays the result where either leader has fewer than two points, so a slice without a leader
    // is never too close to another.
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i + 1 < a.size(); ++i)
        for (int j = 0; j + 1 < b.size(); ++j) {
            // Two segments that do not cross are closest at an end of one of them, so four
            // distances from an end to the other segment are enough. Parallel segments that
            // overlap are no intersection for QLineF and get their 0 from these distances.
            const QLineF p(a[i], a[i + 1]), q(b[j], b[j + 1]);
            least = std::min({least, p.intersects(q) == QLineF::BoundedIntersection ? 0 : distance(p.p1(), q),
                              distance(p.p2(), q), distance(q.p1(), p), distance(q.p2(), p)});
        }
    return least;
}

/// By label, whether its side leaves leaders room to fan out from thin slices: its labels take no more than two
/// fifths of the height.
std::vector<bool> fanning(const ChartGeometry& painted) {
    const int middle = painted.discs.front().centre().x();
    std::array<int, 2> heights{};
    // Index 1 is the left side, index 0 the right, which also takes a box centred on the middle.
    for (const QRect& box : painted.labels) heights[box.center().x() < middle] += box.height();
    std::vector<bool> room;
    for (const QRect& box : painted.labels)
        room.push_back(heights[box.center().x() < middle] * 5 <= painted.surface.height() * 2);
    return room;
}

/// Whether the value ends the label, whole and after the colon, however the name is broken.
bool whole(const QStringList& lines, const QString& value) {
    // No line may begin with the colon, and the value has to stand unbroken on the last line. The
    // list must not be empty, since back() is read.
    return std::ranges::none_of(lines, [](const QString& line) { return line.startsWith(':'); }) &&
           (lines.back() == value || lines.back().endsWith(":" + value));
}

/// Whether a leader passes through a box, and not only along its edge.
bool crosses(const QPolygon& leader, const QRect& box) {
    // Drawn in by half a pixel, so that a leader along the box's border meets none of the edges
    // tested below.
    const QRectF inside = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    const QLineF edges[] = {{inside.topLeft(), inside.topRight()},
                            {inside.topRight(), inside.bottomRight()},
                            {inside.bottomRight(), inside.bottomLeft()},
                            {inside.bottomLeft(), inside.topLeft()}};
    for (int i = 0; i + 1 < leader.size(); ++i) {
        const QLineF piece(leader[i], leader[i + 1]);
        // Catches a piece that lies wholly inside and so meets no edge; the edges catch one that
        // passes through with both ends outside.
        if (inside.contains(piece.p1()) || inside.contains(piece.p2())) return true;
        for (const QLineF& edge : edges)
            if (piece.intersects(edge) == QLineF::BoundedIntersection) return true;
    }
    return false;
}

class RadialChart : public ChartTest {
protected:
    std::vector<QRect> squares() const {
        std::vector<QRect> squares;
        for (const Disc& disc : chart.painted().discs) squares.push_back({disc.corner, QSize(1, 1) * disc.diameter});
        return squares;
    }
};

// The expected sweeps agree with amounts cut to whole numbers and shares rounded to two decimals
// before they become degrees. Three ones have 0.33 each, or 118.8 degrees, so 119, and the last
// takes what is left, 360 - 238 = 122. In {335, 335, 325, 5} the first two round up to 0.34, or
// 122 degrees, which leaves 116 for the third and nothing for the 5.
TEST_F(RadialChart, TheLastSliceWithAShareClosesTheCircle) {
    const struct {
        Series values;
        std::vector<int> sweeps;
    } cases[] = {{{1, 1, 2}, {90, 90, 180}},
                 {{7}, {360}},
                 {{1, 1, 1, 0, null}, {119, 119, 122, 0, 0}},
                 {{335, 335, 325, 5}, {122, 122, 116, 0}},
                 {{-1, -3}, {}},
                 // A category whose negative amount outweighs the rest counts as none.
                 {{-600000, 300000, 186410, 100000}, {0, 184, 115, 61}},
                 {{1.9, 3.9}, {90, 270}},
                 {{3e9, 1e9}, {270, 90}},
                 {{5, -5}, {360, 0}},
                 {{null, 0.5}, {}}};
    for (const auto& c : cases) {
        // The second series is the one that counts: the ones before it would give the first case
        // sweeps of 119, 119 and 122.
        load("pie", {Series(c.values.size(), 1), c.values});
        paint(328, 228);
        EXPECT_EQ(chart.painted().sweeps, c.sweeps);
    }
}

TEST_F(RadialChart, APieFitsTheHeightUnlessTheWidthIsLess) {
    load("pie", {{1, 1, 2}});
    paint(328, 228);
    EXPECT_THAT(squares(), ElementsAre(QRect(86, 36, 228, 228)));
    // The middle of 0 to 90 is 45 degrees. The leader starts 82 right of and 82 below the centre,
    // which is 116 away or 2 off the rim, bends at 89 and 89, and then runs 7 pixels level to the
    // right.
    const Leader leader({200, 150}, 114, {.begin = 0, .end = 90});
    EXPECT_THAT((QPolygon{leader.start, leader.bend, leader.end}),
                ElementsAre(QPoint(282, 232), QPoint(289, 239), QPoint(296, 239)));

    // Here the width decides: the pie takes 126 of its 128 pixels and is centred down the plot, at
    // 36 + (328 - 126) / 2 = 137.
    paint(128, 328);
    EXPECT_THAT(squares(), ElementsAre(QRect(37, 137, 126, 126)));
    chart.is_title = "库存";
    paint(328, 228);
    EXPECT_THAT(squares(), ElementsAre(QRect(102, 68, 164, 164)));
}

TEST_F(RadialChart, EverySliceKeepsItsWholeLabelOffThePie) {
    const QStringList goods =
        QString("原材料 半成品 产成品 包装物 电机 水泵 风机 五金件 备品备件 辅料 电子料 劳保用品").split(' ');
    const struct {
        Series values;
        QSize plot;
        bool apart; ///< Whether one side has room for all of its labels.
        QStringList names = {};
    } cases[] = {
        {{5873002, 2865430, 620345, 380412, 290000, 160000, 90000, 40000}, {228, 128}, true},
        {{100, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {228, 128}, false},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {328, 228}, true},
        {{224155, 152460, 111390, 203120, 119440}, {198, 123}, true},
        // A chart of 200 × 150.
        {{3200000, 5, 2900000, 800, 2600000, 12000, 2100000, 90, 1800000, 40000, 1500000, 1}, {128, 78}, true, goods},
        // The thin slices at twelve o'clock, where a label that moves down meets the pie.
        {{7500000, 5, 800, 12000, 90, 40000, 1, 600, 29000, 3804, 1620345, 880000}, {200, 150}, true, goods},
        {{7500000, 5, 800, 12000, 90, 40000, 1, 600, 29000, 3804, 1620345, 880000}, {128, 78}, false, goods},
        {{8000000, 5, 800, 12000, 90, 40000, 1, 160000, 290000, 380412, 1620345, 2865430}, {200, 150}, true, goods},
        // Too wide for the room beside the pie even in the smallest font, so broken between characters.
        {{3, 2}, {128, 78}, true, QStringList(2, "苏州华锐精密机械有限公司")},
        // The warehouse sheet's chart, with amounts of eight figures.
        {{12865430, 9204118, 5873002, 620345, 380412},
         {191, 122},
         true,
         {"原材料仓库", "半成品", "产成品", "包装物", "辅料"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " slices, the first " << *c.values.front() << ", in "
                                        << c.plot.width() << " x " << c.plot.height());
        const QStringList names = c.names.empty() ? QStringList(c.values.size(), "备品备件") : c.names;
        load("pie", {c.values}, names);
        paint(c.plot.width(), c.plot.height());
        const ChartGeometry& painted = chart.painted();
        const std::vector<QRect>& labels = painted.labels;
        EXPECT_EQ(labels.size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Goes through qint64 because QString::number() keeps six significant digits of a
            // double: 5873002 would read 5.873e+06.
            const QString value = QString::number(qint64(*c.values[i]));
            EXPECT_EQ(painted.slice_labels.at(i).join(""), names[i] + ":" + value);
            EXPECT_TRUE(whole(painted.slice_labels.at(i), value))
                << painted.slice_labels.at(i).join(" / ").toStdString();
        }
        for (const QRect& label : labels) {
            // The room of a label has a pixel's margin at its sides.
            EXPECT_TRUE(QRect({}, painted.surface).adjusted(-1, 0, 1, 0).contains(label))
                << testing::PrintToString(label);
            EXPECT_FALSE(covers(label, painted.discs.front())) << testing::PrintToString(label);
        }
        // Leaders are compared only where the sides of both have room to fan out, and neither they
        // nor the labels where apart is false.
        const std::vector<bool> fan = fanning(painted);
        for (size_t i = 0; c.apart && i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                // A little apart, so that one label does not read on into the next.
                EXPECT_FALSE(labels[i].intersects(labels[j].adjusted(0, -2, 0, 2))) << i << " and " << j;
                EXPECT_FALSE(fan[i] && fan[j] && distance(painted.leaders[i], painted.leaders[j]) < 1.5)
                    << "leaders " << i << " and " << j;
            }
    }
}

/// Pies of every size that a sheet may give one, with names in either script, slices thin and thick.
TEST_F(RadialChart, LabelsAreWholeAndOffThePieInOneFontInTheOrderOfTheSlices) {
    const QString hanzi = "原材料半成品产成包装物电机水泵风五金件备辅电子劳保用苏州华锐精密械有限公司";
    const QString latin = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The fixed seed gives the same pies on each run, so a round named in a failure can be drawn
    // again.
    std::mt19937 random(7);
    const auto below = [&](int limit) { return int(random() % limit); };
    const auto name = [&](int length) {
        const QString& letters = below(2) ? hanzi : latin;
        QString name;
        while (name.size() < length) name += letters[below(int(letters.size()))];
        return name;
    };
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers make a pie several times as slow. There, every fourth of the same pies is drawn: each fault that
    // these pies have found shows among those too.
    constexpr int every = 4;
#else
    constexpr int every = 1;
#endif
    int apart = 0;
    for (int round = 0; round < 1000; ++round) {
        const int height = 150 + below(651);
        const int width = std::clamp(height * (800 + below(101)) / 600, 200, 1200); // from 4:3 to 3:2
        chart.ii_padding = below(2) ? 10 : 36;
        const int count = 2 + below(19), longest = 2 + below(13);
        Series values;
        QStringList names;
        for (int i = 0; i < count; ++i) {
            // The limit is drawn anew for each slice, so that amounts of ten or less can stand
            // beside millions in one pie and sweeps of 0 degrees occur.
            values.push_back(1 + below(std::array{10, 1000, 100000, 10000000}[below(4)]));
            names << name(2 + below(longest - 1));
        }
        int hovered = below(count); // drawn before a pie is passed over, so that the pies after it stay the same
        if (round % every != 0) continue;
        load("pie", {values}, names);
        size = {width, height};
        chart.to_image(size);

        const ChartGeometry& painted = chart.painted();
        const Disc pie = painted.discs.front();
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << count << " slices, names up to " << longest
                                        << ", on " << width << " x " << height << " less " << chart.ii_padding);
        ASSERT_EQ(painted.labels.size(), size_t(count));
        std::set<int> line_heights;
        for (int i = 0; i < count; ++i) {
            const QRect& box = painted.labels[i];
            const QStringList& lines = painted.slice_labels[i];
            const QString value = QString::number(qint64(*values[i]));
            // Spaces are left out on both sides, since a Latin name may hold some and the check is
            // to pass whether or not a break between lines drops one.
            EXPECT_EQ(lines.join("").remove(' '), QString(names[i] + ":" + value).remove(' ')) << i;
            EXPECT_TRUE(whole(lines, value)) << i << ' ' << lines.join(" / ").toStdString();
            EXPECT_TRUE(QRect({}, size).contains(box)) << i << ' ' << testing::PrintToString(box);
            EXPECT_FALSE(covers(box, pie)) << i << ' ' << testing::PrintToString(box);
            // A label's height over its number of lines is the height of one line, so a single
            // value in the set means one font size for the whole pie.
            line_heights.insert(box.height() / int(lines.size()));
        }
        EXPECT_EQ(line_heights.size(), 1u);

        struct Place {
            double descent; ///< Of the slice's middle, from -1 at twelve o'clock to 1 at six.
            int top;        ///< Of its label.
        };
        std::array<std::vector<Place>, 2> sides;
        for (int i = 0, begin = 0; i < count; begin += painted.sweeps[i++]) {
            // The 90 turns the slice's angle into one from twelve o'clock. A slice from 0 to 90
            // has its middle at 135, whose descent is -cos(135°) = 0.71, in the lower half.
            const double middle = begin + painted.sweeps[i] / 2.0 + 90;
            const QRect& box = painted.labels[i];
            sides[box.center().x() < pie.centre().x()].push_back({-std::cos(qDegreesToRadians(middle)), box.y()});
        }
        for (std::vector<Place>& side : sides) {
            // Stable, because slices with a sweep of 0 can share an angle and so a descent; their
            // labels are then expected from the top down in slice order.
            std::ranges::stable_sort(side, {}, &Place::descent);
            EXPECT_TRUE(std::ranges::is_sorted(side, {}, &Place::top)) << "the labels down a side keep slice order";
        }

        // As large as the warehouse sheet's pie chart, or larger, with either margin.
        const bool roomy = width >= 263 && height >= 194 && count <= 8 && longest <= 8;
        const std::vector<bool> fan = fanning(painted);
        // Two labels or two leaders need comparing only once, so j > i is enough for them. A
        // leader may cross the label of an earlier slice as well as a later one, so there j takes
        // every other index.
        for (size_t i = 0; roomy && i < painted.labels.size(); ++i)
            for (size_t j = 0; j < painted.labels.size(); ++j) {
                EXPECT_FALSE(j > i && painted.labels[i].intersects(painted.labels[j])) << i << " and " << j;
                EXPECT_FALSE(j != i && crosses(painted.leaders[i], painted.labels[j])) << i << " over " << j;
                EXPECT_FALSE(j > i && fan[i] && fan[j] && distance(painted.leaders[i], painted.leaders[j]) < 1.5)
                    << "leaders " << i << " and " << j;
            }
        apart += roomy;

        // A slice pulled out moves no label, and stays clear of every one where they need not overlap.
        const std::vector<QRect> still = painted.labels;
        // A slice under 3 degrees is passed over for the next one, starting over after the last.
        // The search ends because 360 degrees among at most 20 slices leave one with 18 or more.
        int begin = 0;
        while (painted.sweeps[hovered] < 3) hovered = (hovered + 1) % count;
        for (int i = 0; i < hovered; ++i) begin += painted.sweeps[i];
        const int end = begin + painted.sweeps[hovered];
        const QPoint pointer = polar(pie.centre(), (begin + end) / 2.0 + 90, pie.diameter * 0.4);
        point_at(pointer + QPoint(pointer.x() == pie.centre().x(), 0));
        ASSERT_EQ(chart.hover().index, hovered + 1);
        EXPECT_EQ(painted.labels, still);
        const Disc out = pulled_out(pie, begin, end, pie.diameter / 20);
        // Each box intersects itself, so only a count above 1 means a second label. Where labels
        // lie on each other, the pulled-out slice may reach under one.
        const bool overlap = std::ranges::any_of(still, [&](const QRect& box) {
            return std::ranges::count_if(still, [&](const QRect& other) { return other.intersects(box); }) > 1;
        });
        for (const QRect& box : painted.labels)
            EXPECT_FALSE(!overlap && covers(box, out))
                << "slice " << hovered << " under " << testing::PrintToString(box);
        // Its leader starts at its rim, and does not run back over it.
        const QPolygon& leader = painted.leaders[hovered];
        const double radius = pie.diameter / 2.0, middle = qDegreesToRadians((begin + end) / 2.0);
        // Kept in fractions of a pixel, unlike the corner from pulled_out(), because the distances
        // below are tested against the radius itself.
        const QPointF centre = QPointF(pie.corner) + QPointF(radius, radius) +
                               pie.diameter / 20 * QPointF(std::cos(middle), std::sin(middle));
        // Allows 0 to 3 pixels beyond the rim: a leader starts 2 off it, and rounding to whole
        // pixels can shift that a little.
        EXPECT_NEAR(QLineF(centre, leader[0]).length(), radius + 1.5, 1.5) << "the leader of slice " << hovered;
        for (int i = 0; i + 1 < leader.size(); ++i)
            EXPECT_GT(distance(centre, QLineF(leader[i], leader[i + 1])), radius) << "the leader of slice " << hovered;
        point_at({});
    }
    // Keeps the checks for roomy pies from passing merely because hardly any pie was roomy. The
    // count is scaled up where only every fourth pie is drawn.
    EXPECT_GT(apart * every, 100);
}

// A slice of 0 is labelled where a place is left, a negative one is not. In the last case each run
// of five zeros shares one angle, and only the first of them gets a label.
TEST_F(RadialChart, ASliceOfNothingHasALabelOnlyWhereThereIsRoom) {
    const struct {
        QSize plot;
        Series values;
        std::vector<bool> labelled;
    } cases[] = {
        {{328, 228}, {5, 0, 3, -2}, {true, true, true, false}},
        // Of two at one angle, the second would start where the first does.
        {{328, 228}, {5, 3, 0, 0, 2}, {true, true, true, false, true}},
        {{128, 78},
         {9, 8, 7, 0, 0, 0, 0, 0, 6, 5, 4, 0, 0, 0, 0, 0, 3},
         {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        load("pie", {c.values}, QStringList(int(c.values.size()), "劳保用品备件"));
        paint(c.plot.width(), c.plot.height());
        std::vector<bool> labelled;
        for (const QStringList& lines : chart.painted().slice_labels) labelled.push_back(!lines.empty());
        EXPECT_EQ(labelled, c.labelled) << c.plot.width() << " x " << c.plot.height();
    }
}

TEST_F(RadialChart, APulledOutSliceHasItsLeaderFromItsRimAndNoLineOverIt) {
    load("pie", {{8, 1}});
    chart.ii_padding = 10;
    chart.ii_alpha = 255;
    paint(1180, 780);
    const Disc pie = chart.painted().discs.front();
    // Of 8 and 1 the second slice sweeps 40 degrees, from 320 to 360, so its middle is at 340.
    point_at(polar(pie.centre(), 340 + 90, pie.diameter * 0.4));
    ASSERT_EQ(chart.hover().index, 2);

    const QImage image = chart.to_image(size);
    const int begin = chart.painted().sweeps[0];
    const Disc out = pulled_out(pie, begin, 360, pie.diameter / 20);
    // Runs along the slice's middle from seven tenths of the radius to just short of the rim,
    // where a line over the slice would show as another colour.
    for (int along = pie.diameter * 7 / 20; along < pie.diameter / 2 - 2; ++along)
        EXPECT_EQ(image.pixelColor(polar(out.centre(), (begin + 360) / 2.0 + 90, along)), to_qcolor(chart.il_color[1]))
            << along << " from the centre of the slice pulled out";
    const QPolygon leader = chart.painted().leaders.at(1);
    EXPECT_EQ(image.pixelColor((leader[1] + leader[2]) / 2), to_qcolor(chart.il_textcolor));
}

// No overlap of labels excuses a covered one here, unlike among the random pies: at all three
// sizes the six labels have to stay clear of each slice in turn.
TEST_F(RadialChart, APulledOutSliceStaysClearOfTheLabelsWhichStayWhereTheyAre) {
    const struct {
        QSize chart;
        int padding;
    } cases[] = {{{263, 194}, 36}, {{800, 600}, 36}, {{1200, 800}, 10}};
    for (const auto& c : cases) {
        chart.ii_padding = c.padding;
        load("pie", {{120, 132, 101, 134, 90, 230}}, {"原材料", "半成品", "产成品", "包装物", "辅料", "备品备件"});
        size = c.chart;
        chart.to_image(size);
        const Disc pie = chart.painted().discs.front();
        const std::vector<QRect> still = chart.painted().labels;
        for (int slice = 0, begin = 0; slice < 6; begin += chart.painted().sweeps[slice++]) {
            const int end = begin + chart.painted().sweeps[slice];
            point_at(polar(pie.centre(), (begin + end) / 2.0 + 90, pie.diameter * 0.4));
            ASSERT_EQ(chart.hover().index, slice + 1);
            EXPECT_EQ(chart.painted().labels, still);
            const Disc out = pulled_out(pie, begin, end, pie.diameter / 20);
            for (const QRect& box : chart.painted().labels)
                EXPECT_FALSE(covers(box, out)) << c.chart.width() << " x " << c.chart.height() << ", slice "
                                               << slice + 1 << " under " << testing::PrintToString(box);
        }
        point_at({});
    }
}

// Twelve labels are the eleven of the full scale and the value. With every other one left out, six
// of the scale remain, which makes seven.
TEST_F(RadialChart, AGaugeShrinksItsScaleBeforeItLeavesOutEveryOtherLabel) {
    chart.is_charttype = "guage";
    chart.is_unit = {"万"};
    const struct {
        QSize plot;
        double maximum;
        size_t labels; ///< Of the scale, and the value.
    } cases[] = {{{400, 300}, 4500, 12}, {{207, 130}, 1200, 12}, {{207, 130}, 700, 12}, {{198, 123}, 4500, 7}};
    for (const auto& c : cases) {
        chart.id_maxvalue = {c.maximum};
        chart.uf_setdata({0.47}, QStringList{});
        paint(c.plot.width(), c.plot.height());
        EXPECT_EQ(chart.painted().labels.size(), c.labels) << c.plot.height() << " high, up to " << c.maximum;
    }
}

// Painting replaces a 0 in il_color itself, so the second painting has to find the colour chosen
// by the first and keep it.
TEST_F(RadialChart, ABlackSliceGetsAColourThatLasts) {
    load("npie", {{1, 2}});
    chart.il_color[1] = 0;
    paint(400, 300);
    const Color chosen = chart.il_color[1];
    paint(400, 300);
    EXPECT_NE(chosen, 0u);
    EXPECT_EQ(chart.il_color[1], chosen);
}

TEST_F(RadialChart, AShortColourListStartsOverSoThatNoSliceIsLost) {
    load("pie", {{1, 1, 2}});
    chart.ii_alpha = 255;
    chart.il_color.resize(2);
    const QImage image = paint(328, 228);
    // Straight up from the centre lies in the third slice, from 180 to 360 degrees, which has to
    // take the first of the two colours again.
    EXPECT_EQ(image.pixelColor(polar(chart.painted().discs[0].centre(), 0, 90)), to_qcolor(chart.il_color[0]));
}

TEST(RingText, IsRoundedDownWithoutTheBinaryError) {
    // Plain rounding down would fail here: 0.29 * 100 is 28.999999999999996 as a double, yet the
    // text has to be 29.
    for (int percent = 0; percent <= 100; ++percent) EXPECT_EQ(ring_text(percent / 100.0), QString::number(percent));
    EXPECT_EQ(ring_text(0.999), "99");
    // Down means toward the lower number, not toward 0: -25.5 becomes -26.
    EXPECT_EQ(ring_text(-0.255), "-26");
    // An empty list of units leaves the text as it is, but an index past the end of a list that
    // has units empties it.
    EXPECT_EQ(with_unit("5", {}, 1), "5");
    EXPECT_EQ(with_unit("5", {"%"}, 0), "5%");
    EXPECT_EQ(with_unit("5", {"%"}, 1), "");
}

TEST(GaugeText, HasAtMostTwoDecimals) {
    EXPECT_EQ(gauge_text(0, 100), "0");
    // A negative amount that rounds to nothing loses its minus sign too.
    EXPECT_EQ(gauge_text(-0.00001, 100), "0");
    EXPECT_EQ(gauge_text(0.25, 100), "25");
    // The product is 24.6912, which would read 24.69. The expected 24.7 agrees with a fraction
    // rounded to four decimals first: 0.1235 * 200.
    EXPECT_EQ(gauge_text(0.123456, 200), "24.7");
    EXPECT_EQ(gauge_text(1.2345, 333), "411.09");
}

TEST_F(RadialChart, RingsFillClockwiseFromTheTopInColumnsOfEqualWidth) {
    chart.is_charttype = "percent";
    chart.ii_padding = 4;
    chart.ii_alpha = 255;
    chart.uf_setdata({0.25, 1.5, 0}, QStringList{});
    QImage image = paint(900, 300);
    // Each column is 300 wide and leaves 2 pixels on either side of its ring, so the first starts
    // at 4 + 2 = 6 and the next ones 300 further on.
    ASSERT_THAT(squares(), ElementsAre(QRect(6, 8, 296, 296), QRect(306, 8, 296, 296), QRect(606, 8, 296, 296)));

    // Takes the image by reference, so after the second painting it reads the new one.
    const auto filled = [&](int ring, int direction) {
        return image.pixelColor(polar(chart.painted().discs[ring].centre(), direction, 125)) ==
               to_qcolor(chart.il_color[0]);
    };
    // A quarter fills 0 to 90 degrees, and a share above 1 fills the whole ring but no more.
    EXPECT_TRUE(filled(0, 5) && filled(0, 85) && filled(1, 355));
    EXPECT_FALSE(filled(0, 95) || filled(0, 355) || filled(2, 5));

    chart.uf_setdata({-0.25}, QStringList{});
    image = paint(900, 300);
    EXPECT_FALSE(filled(0, 315) || filled(0, 45)) << "a share below 0 fills nothing";
}

// The scale runs over 270 degrees from 225, so 0.7 points to 225 + 189 - 360 = 54. Of its ten
// bands, a fraction on a border belongs to the lower: 0.5 is in band 4, not 5. Fractions outside 0
// to 1 stop at the nearer end of the scale.
TEST_F(RadialChart, ANeedleHasTheColourOfTheBandThatItPointsInto) {
    chart.is_charttype = "guage";
    chart.ii_alpha = 255;
    chart.il_colorstyle = 7;
    const struct {
        double fraction;
        int direction, band;
    } cases[] = {{0, 225, 0}, {0.5, 0, 4}, {0.7, 54, 6}, {1, 135, 9}, {1.2, 135, 9}, {-1.74, 225, 0}, {-2.905, 225, 0}};
    for (const auto& c : cases) {
        chart.uf_setdata({c.fraction}, QStringList{});
        const QImage image = paint(400, 400);
        const QPoint on_needle = polar(chart.painted().discs[0].centre(), c.direction, 25);
        EXPECT_EQ(image.pixelColor(on_needle), to_qcolor(chart.il_color[c.band])) << c.fraction;
    }
}

// The maximum of 100 lies 118 above the centre, and 50 lies half as far, 59, on the next axis
// counterclockwise: 56 to the left and 18 up. Amounts of 0, below 0 and null stay at the centre,
// and so does the whole second series, whose values are all below 1.
TEST_F(RadialChart, ARadarMeasuresEachSeriesAgainstItsOwnMaximum) {
    chart.is_title = "能力";
    load("radar", {{100, 50, 0, -5, null}, {0.5, 0.5, 0.5, 0.5, 0.5}});
    paint(400, 300);
    const QPoint centre{236, 202};
    EXPECT_THAT(chart.painted().points,
                ElementsAre(QPolygon{{236, 84}, {180, 184}, centre, centre, centre}, testing::Each(centre)));
}

} // namespace
} // namespace dashboard
