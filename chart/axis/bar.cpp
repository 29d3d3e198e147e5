#include "chart/axis/line.h"
#include "chart/numbers.h"
#include "chart/renderers.h"

#include <cmath>

namespace dashboard {
namespace {

using Bars = std::vector<std::vector<QRect>>;

bool several_series(const Painting& p) {
    return p.model.series.size() > 1;
}

/// The bars of the first `rows` series: side by side in their band, or piled up in its middle half.
Bars lay_out_bars(const Painting& p, const Axes& axes, int rows) {
    const bool side_by_side = several_series(p) && !p.chart.ib_stack;
    const int band = axes.cell.width(), abreast = int(p.model.series.size());
    const int gap = band - 16 >= abreast ? 16 : band / 4; // gives way before the bars would vanish
    const int width = side_by_side ? (band - gap) / abreast : band / 2;

    Bars bars(rows);
    for (int row = 0; row < rows; ++row) {
        const int indent = side_by_side ? gap / 2 + row * width : band / 4;
        for (int i = 0; const auto& value : p.model.series[row]) {
            const int foot = row > 0 && !side_by_side ? bars[row - 1][i].y() : axes.base() - 1;
            const int height = whole(axes.height_of(value.value_or(0)));
            bars[row].emplace_back(axes.left_of(i++) + indent, whole(foot - height), width, height);
        }
    }
    return bars;
}

void draw_bar(Painting& p, const Axes& axes, const QRect& bar, int row, int category) {
    const Color color = p.color(several_series(p) ? row : category);
    const bool hovered = p.hover.index == category + 1 && (p.hover.row == 0 || p.hover.row == row + 1);
    const QRect drawn = hovered ? bar.adjusted(-1, -1, 1, 0) : bar;
    p.drw.DRW_SetAlpha(p.chart.ii_alpha);
    p.drw.DRW_DrawBar(drawn, color, p.chart.ib_3dbar);

    p.drw.DRW_SetAlpha(255);
    if (hovered && !p.chart.ib_stack) p.drw.DRW_DrawRoundRect(drawn, 0, color, Drawing::outline);
    if (p.chart.ib_stack && several_series(p) && !p.chart.ib_3dbar) {
        const QPoint foot{bar.x(), bar.y() + bar.height()};
        p.drw.DRW_DrawLine(foot, foot + QPoint(axes.cell.width(), 0), {p.chart.il_backcolor});
    }
}

/// A value stands on its bar, or inside it when bars are piled up, but never below the base line, where a bar too
/// low for its figure would push it over the names of the categories.
void draw_values(Painting& p, const Axes& axes, const Series& series, const std::vector<QRect>& bars) {
    const bool inside = p.chart.ib_stack && several_series(p);
    const QStringList texts = value_texts(series);
    const Font font = p.fitted(value_font, texts, axes.cell.width() - 2);
    p.drw.DRW_SetAlpha(inside ? 255 : 200);
    for (int i = 0; const QRect& bar : bars) {
        const QString& text = texts[i++];
        const QSize size = p.drw.DRW_CalcTextSize(text, font);
        const QPoint corner{std::max(axes.plot.x() - 1, bar.x() + (bar.width() - size.width()) / 2),
                            inside ? std::min(bar.y(), axes.base() - 1 - size.height()) : bar.y() - size.height()};
        // A long figure steps over its neighbour's, whose bar may be a little taller.
        const QPoint half_line{0, size.height() / 2};
        p.draw_label(text, font, {corner, corner - half_line, corner - 2 * half_line, corner - 4 * half_line});
    }
}

void draw_hovered_value(Painting& p, const Axes& axes) {
    const int row = p.hover.row, category = p.hover.index - 1;
    if (category < 0 || p.model.series.empty() || row > std::ssize(p.model.series)) return;
    const Series& series = row > 0 ? p.model.series[row - 1] : p.model.series.back();
    if (category >= std::ssize(series) || !series[category]) return;

    QStringList parts{p.model.labels.value(category)};
    if (row > 0) parts << p.chart.is_legend.value(row - 1);
    parts << number_text(row > 0 ? *series[category] : std::trunc(*series[category]));
    p.draw_tooltip(parts.join(" , "), axes.plot.x() + axes.plot.width() / 2);
}

/// Neither a null nor what is piled on it can be hovered.
Bars hoverable(const Painting& p, Bars bars) {
    for (size_t row = 0; row < bars.size(); ++row)
        for (size_t i = 0; i < bars[row].size(); ++i)
            if (!p.model.series[row][i] || (p.chart.ib_stack && row > 0 && bars[row - 1][i].isNull()))
                bars[row][i] = {};
    return bars;
}

void draw_bars(Painting& p, const Axes& axes, int rows) {
    const Bars bars = lay_out_bars(p, axes, rows);
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < std::ssize(bars[row]); ++i) draw_bar(p, axes, bars[row][i], row, i);
    for (int row = 0; row < rows; ++row) draw_values(p, axes, p.model.series[row], bars[row]);
    if (several_series(p)) uf_draw_legend(p);
    draw_hovered_value(p, axes);
    p.geometry.bars = hoverable(p, bars);
}

} // namespace

void uf_chart_bar(Painting& p) {
    const Axes axes = axes_of(p, Axes::in_bands, p.chart.ib_stack);
    uf_draw_axis(p, axes);
    draw_bars(p, axes, int(p.model.series.size()));
}

void uf_chart_barline(Painting& p) {
    const Axes axes = axes_of(p, Axes::in_bands);
    uf_draw_axis(p, axes);
    if (several_series(p)) draw_line_series(p, axes, 1);
    if (!p.model.series.empty()) draw_bars(p, axes, 1);
    if (several_series(p)) draw_line_values(p, axes, p.model.series[1], p.geometry.points[1]);
}

} // namespace dashboard
