/*
 * Checks the charts that have axes by loading small tables, painting at a chosen plot size and
 * comparing the recorded geometry with pixel positions worked out by hand. Two plain tests take
 * the scale and the label angle alone; the others go through the fixture, where load or uf_setdata
 * comes first, paint fills what painted() returns, and point_at sends a mouse move and paints
 * again. Expected positions count from the margin of 36, so a plot 200 high has its base line at y
 * 236 unless rounding to whole cells enlarges it.
 */
#include "chart/axis/axis_labels.h"
#include "chart/axis/scale.h"
#include "tests/chart/chart_fixture.h"

namespace dashboard {
namespace {

using testing::ElementsAre;
using AxisChart = ChartTest;

// The ticks include the 0 at the bottom, hence steps + 1: 31 gives 0, 10, 20, 30, 40, and a
// maximum of 0 or below gives the single tick 0. The sum 0.1 + 0.2 lies slightly above 0.3 in
// binary, and that excess must not add another step.
TEST(Scale, RunsInAtMostTenRoundSteps) {
    const struct {
        double maximum;
        size_t steps;
        double top;
    } cases[] = {{1, 1, 3},       {7, 3, 9},        {10, 4, 12},        {30, 10, 30},        {31, 4, 40},
                 {99, 10, 100},   {2350, 8, 2400},  {12.5, 5, 15},      {0.07, 3, 0.09},     {0.75, 8, 0.8},
                 {0, 0, 0},       {-5, 0, 0},       {1234.56, 5, 1500}, {0.1 + 0.2, 1, 0.3}, {1.0 / 3, 4, 0.4},
                 {4.2e9, 5, 5e9}, {1e15, 4, 1.2e15}};
    for (const auto& c : cases) {
        const std::vector<double> ticks = uf_get_split(c.maximum);
        EXPECT_EQ(ticks.size(), c.steps + 1) << c.maximum;
        EXPECT_DOUBLE_EQ(ticks.back(), c.top) << c.maximum;
    }
}

TEST(AxisLabels, TurnByTheOneThatOverflowsLeast) {
    EXPECT_EQ(label_angle({40, 50}, 50), 0);
    // The 60 decides the angle, not the 200: at 42 degrees a label of 60 spans about 45 across and
    // fits the 50, while one of 200 would still span about 149.
    EXPECT_EQ(label_angle({40, 60, 200}, 50), 42);
    EXPECT_EQ(label_angle({80}, 60), 47);
}

// The top value 17 gives a scale of 6 steps to 18. A height of 200 does not divide by 6, so each
// cell becomes 34 pixels and the plot 204; the width 399 becomes two cells of 200. The 3 then
// stands 34 pixels above the base line at 240, and the null is kept as a point on that line,
// though without a label.
TEST_F(AxisChart, ThePlotGrowsToWholeCells) {
    load("line", {{3, 17, null}});
    paint(399, 200);
    EXPECT_EQ(chart.painted().plot, QRect(36, 36, 400, 204));
    EXPECT_THAT(chart.painted().points[0], ElementsAre(QPoint(36, 206), QPoint(236, 47), QPoint(436, 240)));
    EXPECT_EQ(chart.painted().labels.size(), 2u);
}

TEST_F(AxisChart, ALineBreaksAtANullWhichHasNoMarkerLabelOrHover) {
    const struct {
        const char* type;
        bool curve;
        std::vector<Series> series;
        size_t labels;
    } cases[] = {{"line", false, {{3, 17, null, 12, null}}, 3},
                 {"line", true, {{3, 17, null, 12, null}}, 3},
                 {"barline", false, {{5, 6, null, 9, null}, {3, 17, null, 12, null}}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.curve ? " curved" : ""));
        chart.ib_curve = c.curve;
        load(c.type, c.series);
        const QImage image = paint(400, 200);
        // The last series is the one drawn as a line in each case; in the barline the series
        // before it supplies the bars and three more labels.
        const int row = int(c.series.size()) - 1;
        const QPolygon points = chart.painted().points.at(row);
        EXPECT_EQ(chart.painted().labels.size(), c.labels);

        const QColor line = image.pixelColor(points[1]);
        EXPECT_EQ(image.pixelColor(points[3]), line) << "a point between nulls";
        for (const int i : {2, 4}) {
            EXPECT_TRUE(chart.painted().gap(row, i));
            // A null's point lies on the base line, so the sample is taken one pixel up and to the
            // right of it.
            EXPECT_NE(image.pixelColor(points[i] + QPoint(1, -1)), line) << "a marker at " << i;
            const QPoint fall = points[i - 1] + (points[i] - points[i - 1]) * 3 / 4;
            EXPECT_NE(image.pixelColor(fall), line) << "a line down to " << i;
        }
    }

    load("line", {{3, 17, null, 12, null}});
    paint(400, 200);
    const QPolygon points = chart.painted().points[0];
    point_at(points[3]);
    // The hover index counts from 1, so the fourth point is 4 and 0 means that nothing is hovered.
    EXPECT_EQ(chart.hover().index, 4);
    for (const QPoint pointer : {points[2], points[4], (points[1] + points[2]) / 2}) {
        point_at(pointer);
        EXPECT_EQ(chart.hover().row, 0);
        EXPECT_EQ(chart.hover().index, 0);
    }
}

// Lines share a scale that reaches the highest single value, here 70. Stacked areas need room for
// the sum of each series' own maximum, 40 + 70 + 20 = 130, which rounds up to 150, even though no
// category adds up to more than 72.
TEST_F(AxisChart, TheScaleReachesEveryValue) {
    const struct {
        const char* type;
        std::vector<Series> series;
        double share_of_height; ///< Of the first value.
    } cases[] = {{"line", {{1.9, 0}}, 1.9 / 3},
                 {"line", {{30.5, 0}}, 30.5 / 40},
                 {"line", {{-30, 0}}, 0},
                 {"line", {{4.2e9, 0}}, 4.2 / 5},
                 {"line", {{40, 1}, {1, 70}, {20, 1}}, 40.0 / 70},
                 {"area", {{40, 1}, {1, 70}, {20, 1}}, 40.0 / 150}};
    for (const auto& c : cases) {
        load(c.type, c.series);
        // A height of 420 divides evenly by the 4, 5 and 7 steps these scales use, so the plot
        // does not grow and the base line stays at 36 + 420 = 456.
        paint(300, 420);
        EXPECT_NEAR(456 - chart.painted().points[0][0].y(), c.share_of_height * 420, 1) << *c.series[0][0];
    }
}

/// A month whose returns exceed its sales, a customer who returned more than it bought.
TEST_F(AxisChart, ANegativeValueStandsAtTheBaseLineAndKeepsItsFigure) {
    const struct {
        const char* type;
        std::vector<Series> series;
        size_t figures;
    } cases[] = {
        {"bar", {{52000, -40204, 31000}}, 3},  {"bar", {{52000, -40204, 31000}, {10000, 5000, -3000}}, 6},
        {"line", {{52000, -37086, 31000}}, 3}, {"line", {{-37086, -5000, 31000}, {20000, 8000, -12000}}, 6},
        {"area", {{52000, -37086, 31000}}, 0}, {"barline", {{52000, -40204, 31000}, {20000, -37086, 10000}}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " of " << c.series.size());
        load(c.type, c.series);
        const QImage drawn = paint(300, 200);
        const QRect plot = chart.painted().plot;
        const int base = plot.y() + plot.height();
        EXPECT_EQ(chart.painted().labels.size(), c.figures);
        for (const QRect& figure : chart.painted().labels) EXPECT_LT(figure.bottom(), base);
        for (const auto& bars : chart.painted().bars)
            for (const QRect& bar : bars) EXPECT_TRUE(bar.height() >= 0 && bar.y() + bar.height() < base);
        for (const QPolygon& points : chart.painted().points)
            for (const QPoint point : points) EXPECT_LE(point.y(), base);

        // Below the base line, where the categories are named, it draws nothing that a 0 would not.
        std::vector<Series> none = c.series;
        // Each value is dereferenced without a check, so the cases above must not contain a null.
        for (Series& series : none)
            for (auto& value : series) value = std::max(*value, 0.0);
        load(c.type, none);
        const QRect below(0, base + 1, drawn.width(), drawn.height() - base - 1);
        EXPECT_EQ(drawn.copy(below), paint(300, 200).copy(below));
    }
}

// Each category has a band of 100 pixels. Side by side, three bars of 28 fill 84 of it, leaving 8
// at either end, so the third starts at 36 + 8 + 56 = 100. Bars end one pixel above the base line:
// 35 + 200 is 235, not 236.
TEST_F(AxisChart, BarsStandSideBySideOrPileUp) {
    const std::vector<Series> series{{40, 10}, {20, 10}, {10, -10}};
    chart.ib_stack = false;
    load("bar", series);
    paint(200, 200);
    const auto& bars = chart.painted().bars;
    EXPECT_THAT(bars[0], ElementsAre(QRect(44, 35, 28, 200), QRect(144, 185, 28, 50)));
    EXPECT_EQ(bars[2][0], QRect(100, 185, 28, 50));
    // The band is now 16 wide; the bars keep a width of 4 and stand centred, 2 pixels from either
    // end. The reference in bars shows the new geometry after each paint.
    paint(32, 200);
    EXPECT_EQ(bars[2][0], QRect(46, 185, 4, 50)) << "in a band no wider than the gap";

    // Piled up, the scale runs to 40 + 20 + 10 = 70, so 140 pixels give 2 to a unit. The 40 is 80
    // high, and the third bar rests on the 60 below it, at 175 - 120 - 20 = 35.
    chart.ib_stack = true;
    paint(200, 140);
    EXPECT_EQ(bars[0][0], QRect(61, 95, 50, 80));
    EXPECT_EQ(bars[2][0], QRect(61, 35, 50, 20));
}

TEST_F(AxisChart, ABarLineHasTheFirstSeriesAsBarsAndTheSecondAsALine) {
    load("barline", {{40, 10}, {20, 30}, {5, 5}});
    paint(200, 200);
    EXPECT_THAT(chart.painted().bars, ElementsAre(ElementsAre(QRect(61, 35, 50, 200), QRect(161, 185, 50, 50))));
    EXPECT_THAT(chart.painted().points[1], ElementsAre(QPoint(86, 136), QPoint(186, 86)));
    // This position lies within the first bar, yet a barline gives no tooltip there.
    EXPECT_EQ(point_at({80, 100}), "");
}

TEST_F(AxisChart, AreasStackWithTheirFractions) {
    load("area", {{10, 20, 30, 40}, {5, 5, 5, 5}});
    paint(300, 200);
    EXPECT_THAT(chart.painted().points[1],
                ElementsAre(QPoint(36, 176), QPoint(136, 136), QPoint(236, 96), QPoint(336, 56)));

    // The pile of 1.3 stands on a scale up to 3, so it must reach 300 * 1.3 / 3 = 130 pixels;
    // cutting each value to a whole number would leave it at 0.
    load("area", {{0.6, 0.6}, {0.7, 0.7}});
    paint(300, 300);
    EXPECT_NEAR(chart.painted().points[1][0].y(), 336 - 130, 1);
}

// Positions are rounded to whole percents of the axis before they become pixels: 1 of 3 is 33% of
// 300, so x is 36 + 99 = 135. The 20 stands on a scale up to 21, whose seven cells of 29 make the
// plot 203 high; 95% of that above 239 gives y 46.
TEST_F(AxisChart, ScatterPointsMoveInHundredthsOfAnAxis) {
    chart.is_charttype = "scatter";
    chart.uf_setdata({1, 2, 3}, std::vector<double>{10, 20, 5});
    paint(300, 200);
    EXPECT_THAT(chart.painted().points[0], ElementsAre(QPoint(135, 141), QPoint(237, 46), QPoint(336, 190)));
    // Five pixels beside the point still hit it, six do not.
    EXPECT_EQ(point_at({242, 46}), "(2,20)");
    EXPECT_EQ(point_at({243, 46}), "");

    chart.uf_setdata({-2, 3}, std::vector<double>{10, -5});
    paint(300, 200);
    EXPECT_THAT(chart.painted().points[0], ElementsAre(QPoint(36, 70), QPoint(336, 236))) << "on the axes";
    // A negative coordinate is drawn on the axis, but the tooltip keeps the real figure.
    EXPECT_EQ(point_at({36, 70}), "(-2,10)");
}

TEST_F(AxisChart, EveryFigureOfARankingIsLegibleAtTheSizeOfASheet) {
    for (const Series& amounts : {Series{12865430, 12204118, 12104118, 12004118, 11904118}, Series(5, 99999999)}) {
        load("bar", {amounts});
        paint(198, 123);
        EXPECT_EQ(chart.painted().labels.size(), 5u);
        for (const QRect& label : chart.painted().labels) EXPECT_TRUE(QRect({}, size).contains(label));
    }
}

} // namespace
} // namespace dashboard
