#pragma once

#include "chart/chart_model.h"
#include "chart/chart_parms.h"
#include "platform/datastore.h"

#include <QImage>
#include <QWidget>

namespace dashboard {

/// The chart control. Its owner sets the fields, loads data and calls `uf_refresh`.
class uo_chart : public QWidget, public ChartSettings {
    Q_OBJECT

public:
    /// Sets the shared palette number back to 4. Relative picture names and the folder "chart" lie in `gs_path`.
    uo_chart(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent = nullptr);

    /// Loads one series a row: its name, then its values under their headers. An empty table empties the chart.
    bool uf_setdata(const datastore& ads_data);
    /// Loads the points of a "scatter" chart.
    bool uf_setdata(const std::vector<double>& ad_x, const std::vector<double>& ad_y);
    /// Loads the values and names of a "percent" or "guage" chart.
    bool uf_setdata(const std::vector<double>& ad_v, const QStringList& as_legend);
    /// Replaces the first category labels (`ab_axis`) or series names.
    void uf_setlegend(const QStringList& as_legend, bool ab_axis);
    /// Fills `il_color` with `ai_count` colours, 12 for 0, and lays the palette `il_colorstyle` over them.
    void uf_setcolor(int ai_count);

    /// Repaints at once.
    void uf_refresh() { repaint(); }
    /// A painting of this size that needs no window; null when there can be none.
    QImage to_image(QSize size);
    /// Saves a painting of this size. Answers 0, or -1 when nothing was saved.
    int uf_makechart(int ai_width, int ai_height, const QString& as_file);

    QStringList labels() const { return model_.labels; }
    const std::vector<Series>& series() const { return model_.series; }
    void set_border(bool border);

private:
    QString gs_path_;
    ChartModel model_;
    bool border_ = true;
};

/// The same control, which starts out as a small ring without a title.
class uo_chart_2 : public uo_chart {
    Q_OBJECT

public:
    uo_chart_2(str_chart_parms& g_chart_parm, const QString& gs_path, QWidget* parent = nullptr);
};

} // namespace dashboard
