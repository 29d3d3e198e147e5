/*
 * Checks what a chart keeps after it is created and after each way of giving it data: tables,
 * lists of numbers, names and a palette. Most tests read labels(), series() or the public fields
 * directly, without painting; the last one paints as well, to show that a smaller load leaves
 * nothing behind from a larger one. The type must be set before a list is given, because it
 * decides whether the list is accepted.
 */
#include "chart/series_tables.h"
#include "tests/chart/chart_fixture.h"

#include <QDir>

namespace dashboard {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Loading = ChartTest;

TEST_F(Loading, ANewChartResetsTheSharedPaletteAndMakesThePictureFolder) {
    // The fixture's chart already exists, so the value set here can only be changed back by
    // creating the second one.
    g_chart_parm.ii_colorstyle = 8;
    const uo_chart_2 ring(g_chart_parm, folder.path());
    EXPECT_EQ(g_chart_parm.ii_colorstyle, 4);
    EXPECT_TRUE(QDir(folder.path()).exists("chart"));
    EXPECT_EQ(ring.is_charttype, "percent");
    EXPECT_EQ(ring.is_title, "");
}

TEST_F(Loading, ATableKeepsNullsAndFallsBackOnlyForAMissingHeader) {
    DataObject shape = d_chart_4;
    shape.columns[3].header.reset();
    datastore table{shape};
    table.set_header(1, "#45钢");
    // An empty header counts as given and stays empty; only the third column, whose header was
    // removed, falls back to its own name c3.
    table.set_header(2, "!急件");
    table.set_header(4, "");
    table.InsertRow({"A", 5, 7.9_dec, {}, -2.5_dec});

    ASSERT_TRUE(chart.uf_setdata(table));
    EXPECT_THAT(chart.labels(), ElementsAre("#45钢", "!急件", "c3", ""));
    EXPECT_THAT(chart.series(), ElementsAre(Series{5, 7.9, null, -2.5}));
    EXPECT_THAT(chart.is_legend, ElementsAre("A"));

    // Two names for four categories replace the first two and leave the others.
    chart.uf_setlegend({"x", "y"}, true);
    EXPECT_THAT(chart.labels(), ElementsAre("x", "y", "c3", ""));

    // A table without rows is refused, but it still clears the series loaded before.
    EXPECT_FALSE(chart.uf_setdata(datastore{d_chart_5}));
    EXPECT_THAT(chart.series(), IsEmpty());
}

TEST_F(Loading, ListsAreRefusedByTheWrongTypeOfChart) {
    const std::vector<double> two{1, 2}, three{1, 2, 3};
    load("line", {{7}});
    EXPECT_FALSE(chart.uf_setdata(two, two));
    EXPECT_FALSE(chart.uf_setdata(two, QStringList{}));
    EXPECT_THAT(chart.id_percent, IsEmpty());

    chart.is_charttype = "scatter";
    // Lists of unequal length are refused, and the series from the line remains.
    EXPECT_FALSE(chart.uf_setdata(two, three));
    EXPECT_THAT(chart.series(), ElementsAre(Series{7}));

    chart.is_charttype = "guage";
    EXPECT_TRUE(chart.uf_setdata(two, QStringList{"A"}));
    EXPECT_EQ(chart.id_percent, two);
    // Two values with one name: the missing name is filled up with an empty one.
    EXPECT_THAT(chart.is_legend, ElementsAre("A", ""));
}

TEST_F(Loading, APaletteIsLaidOverTheLibrarysColours) {
    const std::vector<Color> group = Drawing::DRW_GetColorGroup(12);
    const struct {
        int palette;
        size_t length;
        Color last;
    } cases[] = {{4, 32, RGB(0x02, 0xAE, 0x75)},
                 {10, 33, RGB(0xEA, 0xB0, 0x26)},
                 {11, 33, RGB(0xFF, 0, 0)},
                 {12, 12, group.back()},
                 {15, 12, group.back()}};
    for (const auto& c : cases) {
        // Cleared first, so that the colours of the palette before cannot count towards this
        // length.
        chart.il_color.clear();
        chart.il_colorstyle = c.palette;
        chart.uf_setcolor(0);
        EXPECT_EQ(chart.il_color.size(), c.length) << c.palette;
        EXPECT_EQ(chart.il_color.back(), c.last) << c.palette;
    }
}

TEST_F(Loading, NothingOfALargerLoadShowsOrCanBeHovered) {
    load("area", {{10, 20}});
    const QImage single = paint(300, 200);
    load("area", {{10, 20}, {1, 2}, {3, 4}});
    paint(300, 200);
    load("area", {{10, 20}});
    EXPECT_EQ(paint(300, 200), single);

    chart.is_charttype = "scatter";
    chart.uf_setdata({1, 2, 3}, std::vector<double>{3, 2, 1});
    paint(300, 200);
    const QPoint third = chart.painted().points[0][2];
    ASSERT_EQ(point_at(third), "(3,1)");
    // The pointer still rests where the third point was, so the next paint must drop its tooltip
    // without a new mouse move.
    chart.uf_setdata({1, 2}, std::vector<double>{3, 2});
    paint(300, 200);
    EXPECT_EQ(chart.painted().tooltip, "");
    point_at(third);
    EXPECT_EQ(chart.hover().index, 0);
}

} // namespace
} // namespace dashboard
