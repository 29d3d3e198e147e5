/*
 * Moves the pointer over painted charts and checks the hover state, the tooltip and the signals
 * that follow. Most tests send the move straight to the fixture's chart, which is never shown; the
 * last two show a real window, since leaving for a neighbour and passing on a double click need a
 * parent and sibling widgets. Rows and indexes count from 1, with 0 for nothing, and a signal is
 * sent only when the hovered item changes. Positions are worked out from the margin of 36, as the
 * data sets are chosen to give round scales.
 */
#include "chart/radial/circle.h"
#include "tests/chart/chart_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace dashboard {
namespace {

using testing::ElementsAre;
using Hovering = ChartTest;

// Q_OBJECT in a source file needs the generated hover_test.moc included at the end. Q_INVOKABLE
// puts the method in the meta-object, where it can be called by name on a parent known only as a
// QWidget.
class Holder : public QWidget {
    Q_OBJECT

public:
    Q_INVOKABLE void ue_chartdblclick(uo_chart* chart) { clicked = chart; }

    uo_chart* clicked = nullptr;
};

TEST_F(Hovering, ABarIsReportedOnceAndItsBorderIsOutside) {
    const QSignalSpy events(&chart, &uo_chart::ue_on_bar);
    load("bar", {{40, 12.5, null}});
    paint(300, 200);
    // The first bar covers x 61 to 110 and y 35 to 234. Its left edge at 61 does not count, while
    // 110 and 234 still do.
    EXPECT_EQ(point_at({61, 100}), "");
    EXPECT_EQ(point_at({62, 100}), "k1 , 40");
    EXPECT_EQ(point_at({110, 234}), "k1 , 40");
    EXPECT_EQ(point_at({180, 200}), "k2 , 12");
    EXPECT_EQ(point_at({211, 200}), "");
    // Six moves and only three events: the first move finds nothing new, and the second position
    // within the first bar repeats what was reported.
    EXPECT_THAT(events, ElementsAre(ElementsAre(0, 1), ElementsAre(0, 2), ElementsAre(0, 0)));

    load("bar", {{20, null}, {19.5, 20}});
    paint(200, 200);
    // The scale runs to 40, so the 20 of s2 would cover this position if the null below it counted
    // as 0.
    EXPECT_EQ(point_at({186, 200}), "") << "piled on a null";
    // With more than one series the tooltip also names the series, and the event carries its
    // number, here 2, instead of 0.
    EXPECT_EQ(point_at({86, 100}), "k1 , s2 , 19.5");
    EXPECT_THAT(events.back(), ElementsAre(2, 1));
}

TEST_F(Hovering, ALineTellsItsPointsFromItsSegments) {
    const QSignalSpy events(&chart, &uo_chart::ue_on_bar);
    load("line", {{20, 20, 40}});
    paint(200, 200);
    // The points are at (36, 136), (136, 136) and (236, 36). The first move is near the second
    // point; the next, 4 pixels below it, is on nothing; the last two are on the segment, which is
    // reported once, as row 1 with index 0.
    for (const QPoint pointer : {QPoint(139, 138), {136, 140}, {41, 135}, {86, 136}}) point_at(pointer);
    EXPECT_THAT(events, ElementsAre(ElementsAre(0, 2), ElementsAre(0, 0), ElementsAre(1, 0)));
}

TEST_F(Hovering, TheValueAtThePointerIsMeasuredFromThePlotsTop) {
    chart.is_title = "销售";
    load("line", {{0, 40}});
    // The title band takes 32 of the 232, which leaves a plot 200 high from y 68 to 268. One pixel
    // is then worth 0.2, so 168 reads as 20 and one pixel higher as 20.20.
    paint(200, 232);
    EXPECT_EQ(point_at({136, 168}), "20");
    EXPECT_EQ(point_at({137, 167}), "20.20");

    load("area", {{10, 20, 30, 40}, {5, 5, 5, 5}});
    paint(300, 232);
    // The tooltip gives the value at the pointer's height, not that of the nearest point: 100
    // pixels above the base line at 4 pixels to a unit is 25. Between the second and third
    // categories s1 ends at about 21 there and the pile at about 26, so 42, at y 100, lies above
    // both.
    EXPECT_EQ(point_at({150, 168}), "s2,25");
    EXPECT_EQ(point_at({150, 228}), "s1,10");
    EXPECT_EQ(point_at({150, 100}), "");
}

TEST_F(Hovering, WhereAreasOverlapTheFirstControlTakesTheLowestBandAndTheSecondTheLast) {
    uo_chart_2 second(g_chart_parm, folder.path());
    second.ii_padding = chart.ii_padding;
    second.is_charttype = "area";
    const std::vector<Series> series{{10, 10, 10}, {-5, -5, -5}};
    second.uf_setdata(table_of(series));
    second.to_image(paint(300, 200).size());
    load("area", series);
    paint(300, 200);

    // The negative series pulls the second outline below the first, from 10 down to 5, so the
    // strip between them belongs to both bands. Row 1 against row 2 there shows how the two
    // controls choose differently.
    const QPolygon top = chart.painted().points[0], middle = chart.painted().points[1];
    ASSERT_EQ(second.painted().points[1], middle);
    const struct {
        QPoint pointer;
        int first, second;
    } cases[] = {{{186, (top[1].y() + middle[1].y()) / 2}, 1, 2}, {{186, middle[1].y() + 10}, 1, 1}, {{186, 40}, 0, 0}};
    for (const auto& c : cases) {
        point_at(c.pointer);
        QMouseEvent move(QEvent::MouseMove, c.pointer, c.pointer, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&second, &move);
        EXPECT_EQ(chart.hover().row, c.first) << c.pointer.y();
        EXPECT_EQ(second.hover().row, c.second) << c.pointer.y();
    }
}

TEST_F(Hovering, ASliceIsHitOnTheRingOnly) {
    const QSignalSpy events(&chart, &uo_chart::ue_on_pie);
    load("pie", {{1, 2, 3}});
    paint(328, 228);
    // The picture is 400 by 300 with its margins, and the disc has a radius of 114. Slices run
    // clockwise from the right: k1 over 60 degrees, k2 over the next 120 through the bottom to the
    // left, and k3 over the top half.
    const QPoint centre{200, 150};
    EXPECT_EQ(point_at(centre + QPoint(67, 0)), "");
    EXPECT_EQ(point_at(centre + QPoint(68, 0)), "k1 , 1 , 16.67%");
    EXPECT_EQ(point_at(centre + QPoint(-100, 0)), "k2 , 2 , 33.33%") << "a boundary belongs to the earlier slice";
    EXPECT_EQ(point_at(centre + QPoint(0, -100)), "k3 , 3 , 50%") << "straight above the centre";
    EXPECT_EQ(point_at(centre + QPoint(0, 100)), "k2 , 2 , 33.33%") << "straight below it";
    EXPECT_EQ(point_at(centre + QPoint(114, 0)), "");
    // Without ib_link the hole in the middle no longer counts as outside, so positions beside the
    // centre hit a slice.
    chart.ib_link = false;
    EXPECT_EQ(point_at(centre + QPoint(1, -1)), "k3 , 3 , 50%");
    EXPECT_EQ(point_at(centre + QPoint(0, -1)), "k3 , 3 , 50%");
    EXPECT_THAT(events, ElementsAre(ElementsAre(1), ElementsAre(2), ElementsAre(3), ElementsAre(2), ElementsAre(0),
                                    ElementsAre(3)));
}

TEST_F(Hovering, TheCrossHairShowsInsideThePlotOnly) {
    load("line", {{20, 20}});
    const QImage untouched = paint(200, 200);
    point_at({36, 200});
    EXPECT_EQ(paint(200, 200), untouched);
    // The plot's left edge, x 36, is not yet inside; one pixel further is.
    point_at({37, 200});
    EXPECT_NE(paint(200, 200), untouched);
}

/// Where a chart hovers its second slice, bar or point, or its band.
QPoint hovering(const uo_chart& chart) {
    const ChartGeometry& painted = chart.painted();
    // Four tenths of the diameter is 80% of the radius, which falls on the ring and not in its
    // hole.
    if (!painted.discs.empty()) return polar(painted.discs[0].centre(), 120, painted.discs[0].diameter * 0.4);
    if (!painted.bars.empty()) return painted.bars[0][1].center();
    const QPoint point = painted.points.at(0).at(1);
    const int base = painted.plot.y() + painted.plot.height();
    // An area's point is the edge of its band, so halfway down to the base line is used to be
    // within it.
    return chart.is_charttype == "area" ? QPoint(point.x(), (point.y() + base) / 2) : point;
}

TEST_F(Hovering, LeavingTheChartForANeighbourEndsTheHover) {
    // The parent is declared before its children, so they are destroyed first; otherwise it would
    // delete objects that live on the stack.
    QWidget holder;
    uo_chart shown(g_chart_parm, folder.path(), &holder);
    shown.setGeometry(0, 0, 400, 300);
    shown.ii_padding = 36;
    QWidget list(&holder);
    list.setGeometry(0, 300, 400, 100);
    holder.resize(400, 400);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    const QSignalSpy bars(&shown, &uo_chart::ue_on_bar), slices(&shown, &uo_chart::ue_on_pie);

    const struct {
        const char* type;
        bool tooltip;
    } cases[] = {{"pie", true}, {"bar", true}, {"line", false}, {"area", true}, {"scatter", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        shown.is_charttype = c.type;
        if (shown.is_charttype == "scatter")
            shown.uf_setdata({1, 2, 3}, std::vector<double>{3, 1, 2});
        else
            shown.uf_setdata(table_of({{3, 1, 2}}));
        shown.uf_refresh();
        const QImage untouched = shown.grab().toImage();

        QTest::mouseMove(holder.windowHandle(), hovering(shown));
        ASSERT_NE(shown.hover().row + shown.hover().index, 0);
        EXPECT_EQ(!shown.painted().tooltip.isEmpty(), c.tooltip);
        QTest::mouseMove(holder.windowHandle(), list.geometry().center());
        EXPECT_EQ(shown.hover().row + shown.hover().index + shown.hover().pie_out, 0);
        EXPECT_EQ(shown.painted().tooltip, "");
        EXPECT_EQ(shown.grab().toImage(), untouched) << "nothing pulled out, bold or crossed";
    }
    // The pie reports slice 1, the 3 out of 3, 1, 2, which fills half the circle, and then 0 on
    // leaving. The bar and the line each report their second item and its end; the area and the
    // scatter are hovered too but send neither signal.
    EXPECT_THAT(slices, ElementsAre(ElementsAre(1), ElementsAre(0)));
    EXPECT_THAT(bars, ElementsAre(ElementsAre(0, 2), ElementsAre(0, 0), ElementsAre(0, 2), ElementsAre(0, 0)));
}

TEST_F(Hovering, AShownChartFollowsTheMouseAndPassesDoubleClicksToItsHolder) {
    Holder holder;
    uo_chart shown(g_chart_parm, folder.path(), &holder);
    shown.is_charttype = "scatter";
    shown.uf_setdata({1, 2}, std::vector<double>{1, 2});
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));

    shown.uf_refresh();
    // The chart lies at the holder's top left corner, so its own coordinates serve as those of the
    // window.
    QTest::mouseMove(holder.windowHandle(), shown.painted().points.at(0).at(1));
    EXPECT_EQ(shown.painted().tooltip, "(2,2)");
    QTest::mouseDClick(&shown, Qt::RightButton);
    EXPECT_EQ(holder.clicked, nullptr);
    QTest::mouseDClick(&shown, Qt::LeftButton);
    EXPECT_EQ(holder.clicked, &shown);
}

} // namespace
} // namespace dashboard

#include "hover_test.moc"
