/*
 * Paints a radar chart: a web of five nested polygons, one spoke for each indicator, a name box
 * beyond the end of each spoke and one closed polygon for each series. One Web supplies the
 * positions for all of these, so rings, names and values share the same angles. The order of
 * painting matters, since the series have to lie over the web. The corners of each series are also
 * kept in the painting's geometry.
 */
#include "chart/numbers.h"
#include "chart/radial/circle.h"
#include "chart/renderers.h"

#include <cmath>

namespace dashboard {
namespace {

constexpr Color web_color = RGB(220, 220, 220);

struct Web {
    QPoint centre;
    int radius;
    int spokes;

    /// The indicators follow one another anticlockwise from the top.
    QPoint point(int spoke, double distance) const {
        // The step is rounded to two decimals: seven spokes give 51.43 degrees, so spoke 1 points
        // to 308.57. Spoke 0 points to 360, straight up.
        return polar(centre, 360 - rounded(360.0 / spokes, 2) * spoke, distance);
    }

    QPolygon ring(int distance) const {
        QPolygon corners;
        for (int spoke = 0; spoke < spokes; ++spoke) corners << point(spoke, distance);
        return corners;
    }
};

void draw_web(Painting& p, const Web& web) {
    constexpr int rings = 5;
    // From the outermost ring inwards, so that a larger ring does not cover a smaller one. Rings
    // 5, 3 and 1 take the background colour, 4 and 2 the grey.
    for (int ring = rings; ring > 0; --ring)
        p.draw_polygon(web.ring(web.radius * ring / rings), {ring % 2 == 0 ? web_color : p.chart.il_backcolor});
    const QPolygon corners = web.ring(web.radius);
    for (int spoke = 0; spoke < web.spokes; ++spoke) {
        p.drw.DRW_DrawLine(web.centre, corners[spoke], {web_color});
        // The remainder joins the last corner to the first: of six corners, number 5 connects to
        // number 0.
        p.drw.DRW_DrawLine(corners[spoke], corners[(spoke + 1) % web.spokes], {RGB(160, 160, 160)});
    }
}

void draw_indicator(Painting& p, QPoint middle, const QString& name) {
    const QSize size = p.drw.DRW_CalcTextSize(name, box_font);
    const QRect box(middle - QPoint(size.width() / 2, size.height() / 2), size);
    p.drw.DRW_DrawRoundRect(box, 10, RGB(180, 180, 180), Drawing::filled);
    // The name is cut out of its box, unless the background is too light to be read against grey.
    const bool light = to_qcolor(p.chart.il_backcolor).lightness() > 128;
    p.drw.DRW_DrawText(box.translated(0, 2), name, {"黑体", 10}, light ? p.chart.il_textcolor : p.chart.il_backcolor,
                       Drawing::centre);
}

/// Every series is measured against the whole part of its own largest value.
QPolygon corners_of(const Series& series, const Web& web) {
    // With a largest value of 87.6 the maximum is 87, and that value's ratio becomes 1.01, just
    // outside the web. A largest value below 1 gives a maximum of 0, which puts all corners on the
    // centre.
    const double maximum = std::trunc(largest(series));
    QPolygon corners;
    for (int spoke = 0; const auto& value : series) {
        // A null optional compares as less than 0, so null, zero and negative values all land on
        // the centre, yet each still uses up its spoke.
        const double ratio = value > 0 && maximum > 0 ? rounded(*value / maximum, 2) : 0;
        corners << web.point(spoke++, ratio * web.radius);
    }
    return corners;
}

} // namespace

void uf_chart_radar(Painting& p) {
    p.uf_draw_title();
    const int title = p.title_height();
    const Web web{{p.geometry.surface.width() / 2, (p.geometry.surface.height() - title) / 2 + title},
                  p.geometry.plot.height() / 2 - title / 2,
                  int(p.model.indicators.size())};
    // Without indicators only the title is painted; going on would divide by zero spokes.
    if (web.spokes == 0) return;

    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    draw_web(p, web);
    for (int spoke = 0; spoke < web.spokes; ++spoke)
        draw_indicator(p, web.point(spoke, web.radius + 18), p.model.indicators[spoke]);
    for (int row = 0; const Series& series : p.model.series)
        p.draw_polygon(p.geometry.points.emplace_back(corners_of(series, web)), {p.visible_color(row++), 2});
}

} // namespace dashboard
