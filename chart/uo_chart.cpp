/*
 * Holds the data and settings of a chart and paints it on a widget, a painter or a memory image.
 * Loading fills either the model or id_percent; uf_draw then picks a renderer by is_charttype and
 * records the layout in painted_. The mouse handlers compare the pointer with that layout, update
 * hover_ and ask for a new painting. All targets share one Drawing and one painted_, so the layout
 * is that of the latest painting, whatever it was made for.
 */
#include "chart/uo_chart.h"

#include "chart/hit_test.h"
#include "chart/palettes.h"
#include "chart/renderers.h"
#include "platform/print_window.h"
#include "platform/text.h"

#include <QDir>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>
#include <utility>

namespace dashboard {
namespace {

using Renderer = void (*)(Painting&);

Renderer renderer_of(const QString& type) {
    static const QHash<QString, Renderer> renderers{
        {"bar", uf_chart_bar},         {"barline", uf_chart_barline}, {"area", uf_chart_area},
        {"scatter", uf_chart_scatter}, {"pie", uf_chart_pie},         {"npie", uf_chart_nightingale},
        {"percent", uf_chart_percent}, {"radar", uf_chart_radar},     {"guage", uf_chart_guage}};
    // The type "line" has no entry of its own: it arrives here like an empty or unknown type.
    return renderers.value(type, uf_chart_line);
}

bool begin_painting(Drawing& drw, uo_chart::Handle handle, int type, const QRect& area, Color background) {
    // Each pointer is null when the handle holds another kind, so a handle that does not match the
    // type ends in false instead of an exception.
    const auto* window = std::get_if<QWidget*>(&handle);
    const auto* dc = std::get_if<QPainter*>(&handle);
    switch (type) {
        case uo_chart::paint_hwnd: return window && *window && drw.DRW_BeginPaint3(**window, background);
        case uo_chart::paint_hdc: return dc && *dc && drw.DRW_BeginPaint5(**dc, area, background);
        case uo_chart::paint_image: return drw.DRW_BeginPaintImage2(area.size(), background);
        default: return false;
    }
}

Series series_of(const std::vector<double>& numbers) {
    Series values;
    // NaN and infinity become null rather than being dropped, so later values keep their
    // positions.
    for (const double number : numbers) values.push_back(std::isfinite(number) ? std::optional(number) : std::nullopt);
    return values;
}

Series series_of(const datastore& table, int row) {
    Series values;
    // Column 0 holds the name of the series, so the values start at 1.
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
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    // Tells Qt not to clear the background first; paintEvent therefore has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    g_chart_parm.ii_colorstyle = il_colorstyle;
    // When the folder exists already, mkdir merely returns false, which is ignored.
    QDir().mkdir(resolve_path(gs_path, "chart"));
    il_color = {random_color()};
}

bool uo_chart::uf_setdata(const datastore& ads_data) {
    // The old data goes before the table is checked, so a refused table leaves an empty chart.
    replace_model({});
    hover_.pie_out = 0;
    const int rows = ads_data.RowCount(), columns = ads_data.ColumnCount();
    if (rows < 1 || columns < 1) return false;

    for (int column = 1; column < columns; ++column)
        model_.labels << ads_data.header(column).value_or(ads_data.data_object().columns[column].name);
    model_.indicators = model_.labels;
    // A bar chart of several rows asks for colours by row, other charts by column: 3 rows of 13
    // columns pass 3 for bars and 13 for lines.
    uf_setcolor(is_charttype == "bar" && rows > 1 ? rows : columns);
    QStringList names;
    for (int row = 0; row < rows; ++row) {
        names << ads_data.GetItem(row, 0).or_empty();
        model_.series.push_back(series_of(ads_data, row));
    }
    overlay(is_legend, names);
    return true;
}

bool uo_chart::uf_setdata(const std::vector<double>& ad_x, const std::vector<double>& ad_y) {
    // Checked before anything is replaced, so a refused call keeps the points loaded earlier.
    if (is_charttype != "scatter" || ad_x.empty() || ad_x.size() != ad_y.size()) return false;
    replace_model({.series = {series_of(ad_x), series_of(ad_y)}});
    std::vector<Color> colors(ad_x.size());
    std::ranges::generate(colors, random_color);
    overlay(il_color, colors);
    return true;
}

bool uo_chart::uf_setdata(const std::vector<double>& ad_v, const QStringList& as_legend) {
    // Unlike the scatter overload, a refused call here also drops the values loaded before.
    if (!draws_percent() || ad_v.empty()) {
        id_percent.clear();
        return false;
    }
    id_percent = ad_v;
    QStringList names = as_legend;
    // Brings the names to the number of values: with three values and two names the third name is
    // empty, and surplus names are cut off.
    names.resize(std::ssize(ad_v));
    overlay(is_legend, names);
    uf_setcolor(0);
    return true;
}

void uo_chart::clear_data() {
    replace_model({});
    hover_.pie_out = 0;
    id_percent.clear();
}

void uo_chart::uf_setlegend(const QStringList& as_legend, bool ab_axis) {
    overlay(ab_axis ? model_.labels : is_legend, as_legend);
}

void uo_chart::replace_model(ChartModel model) {
    model_ = std::move(model);
    // What is gone must not be hovered before the next painting either.
    painted_ = {.surface = painted_.surface, .plot = painted_.plot, .title_height = painted_.title_height};
}

void uo_chart::uf_refresh() {
    // When the widget is visible, repaint() runs paintEvent before it returns, and a painting that
    // succeeds clears this flag. If it is still set afterwards, nothing was painted, and a memory
    // image is made instead so that the picture file gets written.
    awaits_painting_ = true;
    repaint();
    if (awaits_painting_ && !is_picture.isEmpty()) fill(rect(), {}, paint_image);
}

bool uo_chart::uf_draw(Handle al_handle, int ai_x, int ai_y, int ai_width, int ai_height, int ai_padding,
                       int ai_painttype) {
    ii_padding = ai_padding;
    // The surface is the plot plus the padding on both sides: a width of 300 with a padding of 10
    // makes 320. Parts of the geometry not named here start afresh, so no shapes of the previous
    // painting can be hit.
    painted_ = {.surface = {ai_width + 2 * ii_padding, ai_height + 2 * ii_padding},
                .plot = {ii_padding, ii_padding, ai_width, ai_height},
                .title_height = is_title.isEmpty() ? painted_.title_height : title_band};
    if (!begin_painting(drawing_, al_handle, ai_painttype, {{ai_x, ai_y}, painted_.surface}, il_backcolor))
        return false;

    Painting painting{drawing_, *this, model_, painted_, hover_};
    // Takes the title off the top of the plot; this has to come before the renderer, which lays
    // out the chart by the plot.
    painted_.plot.adjust(0, painting.title_height(), 0, 0);
    renderer_of(is_charttype)(painting);
    drawing_.DRW_EndPaint();
    // The dot must not be the first character, so a name such as ".png" saves nothing. A painting
    // for any target writes the file, not just one for the screen.
    if (is_picture.lastIndexOf('.') > 0) drawing_.DRW_SavePaint(resolve_path(gs_path_, is_picture));
    awaits_painting_ = false;
    return true;
}

bool uo_chart::fill(const QRect& area, Handle handle, PaintType type) {
    // uf_draw adds the margins again, so they are taken off here: an area 320 wide with a padding
    // of 10 gives a plot of 300 and a surface of 320.
    const int margins = 2 * ii_padding;
    return uf_draw(handle, area.x(), area.y(), area.width() - margins, area.height() - margins, ii_padding, type);
}

bool uo_chart::draw_into(QPainter& dc, const QRect& area) {
    return fill(area, &dc, paint_hdc);
}

QImage uo_chart::to_image(QSize size) {
    return fill({{}, size}, {}, paint_image) ? drawing_.DRW_GetMemoryImage() : QImage();
}

int uo_chart::uf_makechart(int ai_width, int ai_height, const QString& as_file) {
    const bool drawn = fill({0, 0, ai_width, ai_height}, {}, paint_image);
    return drawn && drawing_.DRW_SaveMemoryImage(resolve_path(gs_path_, as_file)) ? 0 : -1;
}

bool uo_chart::uf_resetdw(PrintWindow& ld_dw, ChartDraw gf_chart_draw) {
    const QSize page = ld_dw.units;
    // Leaves room for the offset of the plot in the latest painting, or 100 by 100 before the
    // first. A page of 3000 by 4000 units then gives 2450 by 3500, before the conversion to
    // pixels.
    print_size_ =
        to_pixels(QSize(page.width() * 85 / 100 - painted_.plot.x(), page.height() * 9 / 10 - painted_.plot.y()));
    ld_dw.InsertRow();
    ld_dw.print_preview = true;
    ld_dw.detail_height = page.height() - 10;
    if (ld_dw.cepaint) {
        ld_dw.cepaint->size = {page.width() / 3, page.height()};
        // The window may keep this expression longer than the chart lives. The QPointer turns null
        // when the chart is destroyed, and the expression then answers false.
        ld_dw.cepaint->expression = [chart = QPointer(this), draw = std::move(gf_chart_draw)](QPainter& dc) {
            return chart && draw(dc, *chart, 1, 1);
        };
    }
    return true;
}

void uo_chart::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    draw_into(dc, rect());
    // The border comes after the chart, which would otherwise paint over it.
    if (!border_) return;
    dc.setPen(palette().color(QPalette::Dark));
    // An outline drawn with a thin pen reaches one pixel past the rectangle's width and height, so
    // without the adjustment its right and bottom edges would fall outside the widget.
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
}

void uo_chart::mouseMoveEvent(QMouseEvent* event) {
    // Stored before the call, since follow_pointer takes the position from hover_.
    hover_.pointer = event->position().toPoint();
    if (follow_pointer(true)) uf_refresh();
}

void uo_chart::leaveEvent(QEvent*) {
    // The corner of the surface lies outside every plot, so the cross-hair goes too.
    hover_.pointer = {};
    if (follow_pointer(false)) uf_refresh();
}

bool uo_chart::follow_pointer(bool on_chart) {
    const QPoint pointer = hover_.pointer;
    if (is_charttype == "bar" || is_charttype == "line") {
        const Hit hit = !on_chart               ? Hit{}
                        : is_charttype == "bar" ? hit_bar(painted_, pointer)
                                                : hit_line(painted_, pointer);
        // Stores the new hit and keeps the old one for comparison. The signal is thus sent only on
        // a change, and its receivers already see the new state in hover().
        const Hit before{std::exchange(hover_.row, hit.row), std::exchange(hover_.index, hit.index)};
        if (hit != before) emit ue_on_bar(hit.row, hit.index);
    } else if (is_charttype == "pie") {
        const int slice = on_chart ? hit_slice(painted_, pointer, ib_link) : 0;
        const int before = std::exchange(hover_.index, slice);
        if (slice == 0) hover_.pie_out = 0;
        if (slice != before) emit ue_on_pie(slice);
        // On a slice each move repaints, and leaving it repaints once more to remove the traces;
        // moves that stay outside the pie cost nothing.
        return slice != 0 || before != 0;
    } else if (is_charttype == "area") {
        hover_.row = on_chart ? hit_band(painted_, pointer, drawing_, overlapping_bands_) : 0;
        hover_.index = 0;
    } else if (is_charttype == "scatter") {
        hover_.index = on_chart ? hit_point(painted_, pointer) : 0;
    } else {
        return false;
    }
    // Bars, lines, areas and scatter charts are repainted on each move, even when the hit is the
    // same, because the pointer's position itself has changed.
    return true;
}

void uo_chart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !parent()) return;
    // By name, since the holder may spell the argument's type with or without the namespace.
    const QMetaObject& holder = *parent()->metaObject();
    // Qt numbers inherited methods first, so going backwards finds the method of the most derived
    // class before one of its bases.
    for (int i = holder.methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = holder.method(i);
        if (method.name() == "ue_chartdblclick" && method.parameterMetaType(0) == QMetaType::fromType<uo_chart*>()) {
            method.invoke(parent(), Q_ARG(uo_chart*, this));
            return;
        }
    }
}

void uo_chart::set_border(bool border) {
    border_ = border;
    update();
}

uo_chart_2::uo_chart_2(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent)
    : uo_chart(g_chart_parm, gs_path, parent) {
    // The base constructor has already set its own size, so this one has to follow it.
    resize(to_pixels({402, 320}));
    is_charttype = "percent";
    is_title.clear();
    is_title1.clear();
    // Its scan of an area chart's bands goes on to the end.
    overlapping_bands_ = Bands::last;
}

} // namespace dashboard
