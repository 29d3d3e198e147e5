/*
 * Paints each chart type and a number of difficult data sets through uf_makechart and saves them
 * as PNG files under the gallery folder beside the test program. Each test sets up the chart,
 * loads its data and calls hang, which writes the file, reads it back and checks that the first
 * palette colour is in it. Layout is left to the eye, so a passing test says only that the picture
 * was saved and has that colour. Settings stay on the chart from one picture to the next within a
 * test, so the order of the statements matters.
 */
#include "tests/chart/chart_fixture.h"

#include <QDir>

namespace dashboard {
namespace {

/// Leaves pictures in the build folder, for a person to look at.
class Gallery : public ChartTest {
protected:
    void hang(const QString& name, QSize picture = {600, 400}) {
        const QDir gallery(QCoreApplication::applicationDirPath() + "/gallery");
        const QString file = gallery.filePath(name + ".png");
        // The name may hold a subfolder, as in "small/stock", so the folder of the file itself is
        // made, not just the gallery.
        ASSERT_TRUE(gallery.mkpath(QFileInfo(file).path()));
        ASSERT_EQ(chart.uf_makechart(picture.width(), picture.height(), file), 0);

        // The chart's first colour is there, as it comes out over the background.
        QImage sample(1, 1, QImage::Format_RGB32);
        sample.fill(to_qcolor(chart.il_backcolor));
        QColor ink = to_qcolor(chart.il_color.front());
        ink.setAlpha(chart.ii_alpha);
        // The colour is blended by the painter at the chart's own opacity, so the comparison
        // follows whatever il_backcolor, il_color and ii_alpha hold.
        QPainter(&sample).fillRect(sample.rect(), ink);
        const QImage saved(file);
        int inked = 0;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x) {
                const QRgb is = saved.pixel(x, y), wanted = sample.pixel(0, 0);
                // Red and blue together may differ by up to 23; green is not compared. An
                // unreadable file has no pixels, so the count stays 0 and the check below fails.
                inked += std::abs(qRed(is) - qRed(wanted)) + std::abs(qBlue(is) - qBlue(wanted)) < 24;
            }
        EXPECT_GT(inked, 20) << name.toStdString();
    }

    const QStringList months = QString("1月 2月 3月 4月 5月 6月 7月 8月 9月 10月 11月 12月").split(' ');
    const QStringList goods{"原材料", "半成品", "产成品", "包装物", "辅料", "备品备件"};
};

TEST_F(Gallery, HasAPictureOfEveryType) {
    const std::vector<Series> sales{
        {120, 132, 101, 134, 90, 230}, {220, 182, 191, 234, 290, 330}, {150, 92, 241, 74, 190, 60}};
    chart.is_title = "销售统计";
    chart.ii_padding = 44;
    for (const QString& type : uo_chart::charttype) {
        const bool by_month = type != "pie" && type != "npie" && type != "radar";
        // The comparisons act as 0 or 1: a radar leaves out the first series and a barline the
        // last. The type has to be set, as load does, before any data is given.
        load(type, {sales.begin() + (type == "radar"), sales.end() - (type == "barline")}, by_month ? months : goods);
        // With false the names go to the series; with true they would replace the category labels.
        chart.uf_setlegend({"华东", "华南", "华北"}, false);
        chart.is_unit = type == "guage" ? QStringList{"万", "万"} : QStringList{"%", "%"};
        chart.id_maxvalue = {200, 1500};
        chart.ii_space = 12;
        // Both list calls are made for every type, because a type they do not suit, such as a
        // line, refuses them and keeps the table it has loaded.
        chart.uf_setdata({0.29, 0.865}, QStringList{"利润", "销售"});
        chart.uf_setdata({1, 2.5, 4, 5.2, 7, 8.8, 11, 12.5}, std::vector<double>{20, 45, 38, 61, 55, 83, 74, 96});
        hang(type);
    }

    // These two switches stay on for both variants, and the padding, units and spacing from the
    // loop above still apply.
    chart.ib_stack = false;
    chart.ib_curve = true;
    for (const auto& [name, type] : {std::pair{"grouped", "bar"}, {"curve", "line"}}) {
        load(type, sales, months);
        hang(QString("variants/") + name);
    }
    chart.ib_3dbar = true;
    load("bar", {sales.front()}, goods);
    hang("variants/3d");
}

TEST_F(Gallery, ShowsLongNamesAndAmountsAtTheSizeOfASheet) {
    const QSize small{270, 195};
    load("bar", {{12865430, 12204118, 9873002, 5120345, 880412}},
         {"苏州华锐精密机械有限公司", "宁波海天塑机集团有限公司", "东莞市恒达电子科技有限公司", "青岛远洋重工",
          "Acme Tools Ltd"});
    hang("small/ranking", small);
    load("bar", {{48200, 31000, 9500, null, null}}, {"张伟", "王建国", "李娜", "四", "五"});
    hang("small/people", small);
    // The tenth month is a real 0 and the last two are null, so the pictures show a zero next to
    // months without a value.
    const Series year{2865430, 2204118, 3873002, 5120345, 4880412, 5012345, 6100200, 5900100, 7012000, 0, null, null};
    load("line", {year}, months);
    hang("small/months", small);
    load("bar", {year}, months);
    hang("small/month_bars", small);
    load("line", {{286, 220, 387, 512, 488, 501, 610, 590, 701, 655, 820, 930}}, months);
    hang("small/months_short", small);
    load("pie", {{12865430, 9204118, 5873002, 620345, 380412, 90000}}, goods);
    hang("small/stock", small);

    chart.is_charttype = "guage";
    chart.is_unit = {"万"};
    chart.id_maxvalue = {4500};
    chart.uf_setdata({0.7342}, QStringList{""});
    hang("small/target", small);
    // The type changes without a new load: the fraction 0.7342 set for the guage is drawn again as
    // a percent.
    chart.is_charttype = "percent";
    chart.is_unit = {"%"};
    hang("small/rate", small);
    // A margin of 36 on both sides would take 72 pixels, leaving 3 of the width of 75 and nothing
    // of the height of 67.
    chart.ii_padding = 2;
    hang("small/stage", {75, 67});
}

TEST_F(Gallery, ShowsMonthsToComeAndThinSlicesAtTheSizeOfASheet) {
    load("line", {{783605, 545120, 655040, 799425, 912860, 871160, 792685, 374160, null, null, null, null}}, months);
    hang("small/months_to_come", {300, 200});
    load("pie", {{5873002, 2865430, 620345, 380412, 290000, 160000, 90000, 40000}},
         {"电机", "水泵", "风机", "五金件", "电子料", "包装物", "辅料", "备品备件"});
    hang("small/eight_slices", {300, 200});
    // Large and tiny amounts alternate, so each thin slice lies between two wide ones. Of a total
    // of about 14.15 million, even the 40000 covers only about one degree, and the 1 far less than
    // a pixel.
    load("pie", {{3200000, 5, 2900000, 800, 2600000, 12000, 2100000, 90, 1800000, 40000, 1500000, 1}},
         QString("原材料 半成品 产成品 包装物 电机 水泵 风机 五金件 备品备件 辅料 电子料 劳保用品").split(' '));
    hang("small/twelve_slices", {200, 150});
    load("pie", {{5873002, 2865430, 620345, 380412, 290000}},
         {"苏州华锐精密机械有限公司", "宁波海天塑机集团", "Acme Tools Ltd", "东莞市恒达电子科技有限公司",
          "青岛远洋重工"});
    hang("small/long_names", {263, 194});
}

} // namespace
} // namespace dashboard
