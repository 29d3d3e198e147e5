#pragma once

#include "chart/chart_geometry.h"
#include "chart/chart_model.h"
#include "chart/chart_parms.h"
#include "chart/hit_test.h"
#include "platform/datastore.h"
#include "platform/drawing.h"

#include <QWidget>

namespace dashboard {

class PrintWindow;

/// The chart control. Its owner sets the fields, loads data and calls `uf_refresh`.
class uo_chart : public QWidget, public ChartSettings {
    Q_OBJECT

public:
    /// What `uf_draw` paints on: a window within its paint event, a device context, or a memory image.
    enum PaintType { paint_hwnd = 1, paint_hdc, paint_image };
    /// The window or the device context; a memory image needs none.
    using Handle = std::variant<std::monostate, QWidget*, QPainter*>;
    /// Draws a chart at a point of a device context, and answers whether it did.
    using ChartDraw = std::function<bool(QPainter& dc, uo_chart& chart, int x, int y)>;

    /// Sets the shared palette number back to 4. Relative picture names and the folder "chart" lie in `gs_path`.
    uo_chart(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent = nullptr);

    /// Loads one series a row: its name, then its values under their headers. An empty table empties the chart.
    bool uf_setdata(const datastore& ads_data);
    /// Loads the points of a "scatter" chart.
    bool uf_setdata(const std::vector<double>& ad_x, const std::vector<double>& ad_y);
    /// Loads the values and names of a "percent" or "guage" chart.
    bool uf_setdata(const std::vector<double>& ad_v, const QStringList& as_legend);
    /// Drops the categories, the series and the values of rings and gauges; the settings stay.
    void clear_data();
    /// Replaces the first category labels (`ab_axis`) or series names.
    void uf_setlegend(const QStringList& as_legend, bool ab_axis);

    /// Repaints at once. The file `is_picture` is written even when the control is out of sight.
    void uf_refresh();
    /// Makes one painting, with a plot of this size inside the margins; `ai_x` and `ai_y` place it in a device
    /// context. False when it could not begin, as with an unknown `PaintType` or a handle of another kind.
    bool uf_draw(Handle al_handle, int ai_x, int ai_y, int ai_width, int ai_height, int ai_padding, int ai_painttype);
    /// Paints the chart, margins included, into a rectangle of a device context.
    bool draw_into(QPainter& dc, const QRect& area);
    /// A painting of this size that needs no window; null when there can be none.
    QImage to_image(QSize size);
    /// Saves a painting of this size. Answers 0, or -1 when nothing was saved.
    int uf_makechart(int ai_width, int ai_height, const QString& as_file);
    /// Gives a data window a row in which the host's `gf_chart_draw` paints this chart, in the preview and in print.
    bool uf_resetdw(PrintWindow& ld_dw, ChartDraw gf_chart_draw);
    void drw_init() { drawing_.DRW_Init(); }

    /// Whether `id_percent` is drawn: by rings and gauges alone.
    bool draws_percent() const { return is_charttype == "percent" || is_charttype == "guage"; }
    QStringList labels() const { return model_.labels; }
    const std::vector<Series>& series() const { return model_.series; }
    const ChartGeometry& painted() const { return painted_; }
    const Hover& hover() const { return hover_; }
    /// The size that `uf_resetdw` chose for the page.
    QSize print_size() const { return print_size_; }
    void set_border(bool border);

signals:
    /// The pointer has come to another bar, point or line, or left them; the numbers are those of `Hover`.
    void ue_on_bar(int ai_row, int ai_column);
    /// The pointer has come to another slice, counted from 1, or left the pie.
    void ue_on_pie(int ai_index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Ends the hover: a slice left pulled out, or a tooltip, would stay over what the pointer has gone to read.
    void leaveEvent(QEvent* event) override;
    /// Calls the parent's invokable `ue_chartdblclick(uo_chart*)`, if it has one.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    /// Where the bands of an area chart overlap, this control stops at the lowest under the pointer.
    Bands overlapping_bands_ = Bands::lowest;

private:
    void replace_model(ChartModel model);
    bool fill(const QRect& area, Handle handle, PaintType type);
    /// Updates the hover state from the pointer on the chart, or from none, and answers whether the chart has to be
    /// repainted.
    bool follow_pointer(bool on_chart);

    QString gs_path_;
    ChartModel model_;
    Drawing drawing_;
    ChartGeometry painted_{.plot = {100, 100, 100, 80}};
    Hover hover_;
    QSize print_size_;
    bool border_ = true;
    bool awaits_painting_ = false;
};

/// The same control, which starts out as a small ring without a title, and on an area chart hovers the last band
/// under the pointer.
class uo_chart_2 : public uo_chart {
    Q_OBJECT

public:
    uo_chart_2(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent = nullptr);
};

} // namespace dashboard
