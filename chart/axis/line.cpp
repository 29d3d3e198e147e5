/*
 * Paints a line chart in passes: the axes, the lines of all series, then their figures, so that a
 * later line does not cross an earlier figure. While drawing, each series leaves its points and
 * gaps in the geometry; the label pass takes its positions from there, and so does the hit test.
 * Figures compete for one list of taken places, so earlier series choose first. The legend and the
 * tooltip come last.
 */
#include "chart/axis/line.h"

#include "chart/renderers.h"

namespace dashboard {

void draw_line_values(Painting& p, const Axes& axes, const Series& series, const QPolygon& points) {
    const QStringList texts = value_texts(series);
    const Font font = p.fitted(value_font, texts, 3 * axes.cell.width() / 2);
    // On a veil of the background, so that the line does not strike through a figure.
    const auto draw_value = [&](const QString& text, std::initializer_list<QPoint> corners) {
        const auto box = p.place_label(text, font, corners);
        if (!box) return;
        p.drw.DRW_SetAlpha(170);
        // Less its top and bottom row, the veil lies within the room that `claim` reserved, and so
        // covers no other label's room.
        p.drw.DRW_DrawRoundRect(box->adjusted(0, 1, 0, -1), 0, p.chart.il_backcolor, Drawing::filled);
        p.drw.DRW_SetAlpha(200);
        p.uf_draw_text(*box, text, font);
    };
    for (int i = 0; i < points.size(); ++i) {
        if (!series[i]) continue;
        const QSize size = p.drw.DRW_CalcTextSize(texts[i], font);
        // The first figure starts at its point; the others are centred, so one 30 wide at x 100
        // starts at 85.
        const int x = points[i].x() - (i == 0 ? 0 : size.width() / 2);
        const QPoint above{x, points[i].y() - size.height()}, below{x, points[i].y() + 4};
        const QPoint higher = above - QPoint(0, size.height());
        // With the base at 300 and a text 12 high, a point at y 287 would put the text's end at
        // 303, past the limit of 302; one at 286 just fits.
        const bool over_categories = below.y() + size.height() > axes.base() + 2;
        // The first value is compared with 0. A null predecessor orders below any number, so a
        // value after a gap counts as risen and goes above.
        if (over_categories)
            draw_value(texts[i], {above, higher});
        else if (series[i] < (i == 0 ? 0 : series[i - 1]))
            draw_value(texts[i], {below, above, higher});
        else
            draw_value(texts[i], {above, below, higher});
    }
}

void draw_line_series(Painting& p, const Axes& axes, int row) {
    const Series& series = p.model.series[row];
    QPolygon points;
    std::vector<bool> gaps;
    for (int i = 0; i < std::ssize(series); ++i) {
        // A null still gets a point, at 0, so that a point's index remains its category; the flag
        // in `gaps` keeps it out of the line.
        points << QPoint(axes.x_of(i), axes.y_of(series[i].value_or(0)));
        gaps.push_back(!series[i]);
    }
    p.drw.DRW_SetAlpha(255);
    const Color color = p.blended(p.color(row), p.chart.il_backcolor);
    // A month without a value is no fall to 0: the line stops before it and starts again after it.
    for (qsizetype begin = 0, end = 0; begin < points.size(); begin = end + 1) {
        // For 4, null, 6, 7 the runs are [0, 1) and [2, 4). Nulls in a row give empty runs, which
        // are skipped.
        end = begin;
        while (end < points.size() && !gaps[end]) ++end;
        if (end > begin) p.draw_line(points.mid(begin, end - begin), color, p.hover.row == row + 1, p.chart.ib_curve);
    }
    p.geometry.points.resize(std::max<size_t>(p.geometry.points.size(), row + 1));
    p.geometry.gaps.resize(p.geometry.points.size());
    p.geometry.points[row] = points;
    p.geometry.gaps[row] = std::move(gaps);
}

void uf_chart_line(Painting& p) {
    const Axes axes = axes_of(p, Axes::on_lines);
    uf_draw_axis(p, axes);
    const int rows = int(p.model.series.size());
    for (int row = 0; row < rows; ++row) draw_line_series(p, axes, row);
    for (int row = 0; row < rows; ++row) draw_line_values(p, axes, p.model.series[row], p.geometry.points[row]);
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    if (rows > 1) uf_draw_legend(p);
    // The hovered series may be gone since the last load, hence the check against `rows`. The text
    // comes from the pointer's height, not from a value of the series.
    if (p.hover.row >= 1 && p.hover.row <= rows && axes.plot.height() > 0)
        p.draw_tooltip(axes.text_at(p.hover.pointer.y()));
}

} // namespace dashboard
