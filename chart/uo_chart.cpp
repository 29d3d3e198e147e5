#include "chart/uo_chart.h"

#include "chart/palettes.h"
#include "platform/text.h"

#include <QDir>

namespace dashboard {
namespace {

/// Replaces the first elements of a list and keeps those that follow.
template <typename List>
void overlay(List& list, const List& first) {
    if (list.size() < first.size()) list.resize(first.size());
    std::ranges::copy(first, list.begin());
}

Series series_of(const datastore& table, int row) {
    Series values;
    for (int column = 1; column < table.ColumnCount(); ++column) {
        const Number number = table.GetItem(row, column).number();
        values.push_back(number ? std::optional(number->to_double()) : std::nullopt);
    }
    return values;
}

} // namespace

uo_chart::uo_chart(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent)
    : QWidget(parent), gs_path_(gs_path) {
    resize(to_pixels({1454, 816}));
    g_chart_parm.ii_colorstyle = il_colorstyle;
    QDir().mkdir(resolve_path(gs_path, "chart"));
    il_color = {random_color()};
}

bool uo_chart::uf_setdata(const datastore& ads_data) {
    model_ = {};
    const int rows = ads_data.RowCount(), columns = ads_data.ColumnCount();
    if (rows < 1 || columns < 1) return false;

    for (int column = 1; column < columns; ++column)
        model_.labels << ads_data.header(column).value_or(ads_data.data_object().columns[column].name);
    model_.indicators = model_.labels;
    uf_setcolor(is_charttype == "bar" && rows > 1 ? rows : columns);
    is_legend.clear();
    for (int row = 0; row < rows; ++row) {
        is_legend << ads_data.GetItem(row, 0).or_empty();
        model_.series.push_back(series_of(ads_data, row));
    }
    return true;
}

bool uo_chart::uf_setdata(const std::vector<double>& ad_x, const std::vector<double>& ad_y) {
    if (is_charttype != "scatter" || ad_x.empty() || ad_x.size() != ad_y.size()) return false;
    model_ = {.series = {Series(ad_x.begin(), ad_x.end()), Series(ad_y.begin(), ad_y.end())}};
    std::vector<Color> colors(ad_x.size());
    std::ranges::generate(colors, random_color);
    overlay(il_color, colors);
    return true;
}

bool uo_chart::uf_setdata(const std::vector<double>& ad_v, const QStringList& as_legend) {
    if ((is_charttype != "percent" && is_charttype != "guage") || ad_v.empty()) {
        id_percent.clear();
        return false;
    }
    id_percent = ad_v;
    is_legend = as_legend;
    is_legend.resize(std::ssize(ad_v));
    uf_setcolor(0);
    return true;
}

void uo_chart::uf_setlegend(const QStringList& as_legend, bool ab_axis) {
    overlay(ab_axis ? model_.labels : is_legend, as_legend);
}

void uo_chart::uf_setcolor(int) {
    overlay(il_color, built_in_palette(il_colorstyle));
}

QImage uo_chart::to_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(to_qcolor(il_backcolor));
    return image;
}

int uo_chart::uf_makechart(int ai_width, int ai_height, const QString& as_file) {
    return to_image({ai_width, ai_height}).save(resolve_path(gs_path_, as_file)) ? 0 : -1;
}

void uo_chart::set_border(bool border) {
    border_ = border;
    update();
}

uo_chart_2::uo_chart_2(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent)
    : uo_chart(g_chart_parm, gs_path, parent) {
    resize(to_pixels({402, 320}));
    is_charttype = "percent";
    is_title.clear();
    is_title1.clear();
}

} // namespace dashboard
