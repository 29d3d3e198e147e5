#pragma once

#include "boards/frame/dashboard_sheet.h"
#include "chart/uo_chart.h"
#include "figures/monthly.h"
#include "host/controls.h"
#include "platform/canvas.h"

namespace dashboard {

/// The frame of a classic sheet: a canvas with the headline figures, and charts and lists above it.
class ClassicSheet : public DashboardSheet {
    Q_OBJECT

public slots:
    void ue_open() override;
    void ue_refsh() override;
    virtual void ue_config();
    /// Table settings of the first and the second list.
    virtual void ue_dwset() {}
    virtual void ue_dwset1() {}
    void ue_filter() {}
    void ue_init() {}

    void ue_edit() override { ue_new(); }
    void ue_save() override { ue_new(); }

protected:
    /// Whether the refresh menu shows its item for the settings.
    enum class SettingsItem { hidden, shown };

    ClassicSheet(Host& host, QString tag, QSize design_size, QWidget* parent);

    /// Fills the charts.
    virtual void uf_setdata() = 0;
    /// Fills the headline figures and the lists.
    virtual void uf_setdata_table() = 0;

    // New controls, each above those before it.
    Canvas* add_canvas(const CanvasTemplate& design, Box box, SettingsItem settings_item = SettingsItem::hidden);
    uo_chart* add_chart(const char* name, Box box, const QString& type, const Text& subtitle = {});
    vo_datawindow* add_list(const char* name, Box box, const DataObject& data_object, const QString& title);

    /// Hands the appearance in `g_chart_parm` to a chart and repaints it.
    void uf_refresh(uo_chart& chart, int padding = 36);
    /// Empties the canvas's figures, every list and every chart, which says why it is empty.
    void show_failure() override;
    /// The palette of the charts that are refreshed from now on, on this sheet or another.
    void use_palette(int number) { host.g_chart_parm.ii_colorstyle = number; }

    /// Shows up to five rows of a name and an amount as bars, the amounts rounded to whole numbers.
    void show_ranking(uo_chart& chart, const datastore& ranking);
    void show_months(uo_chart& chart, const Monthly& sums);
    /// Shows a share, where 1 is the full ring.
    void show_rate(uo_chart& chart, Decimal rate, const QString& legend = "一");

    /// Pops up `m_dwedit_view`; its item for the table settings posts the event `flag`.
    void show_list_menu(QPoint screen_position, const QByteArray& flag);
    /// Pops up `m_dwedit_view_refsh`.
    void show_refresh_menu(QPoint screen_position, SettingsItem settings_item);

    void export_list(const vo_datawindow& list);
    void edit_table_settings(vo_datawindow& list);

private:
    /// Whether a note lets its chart show through, or hides what the chart still draws.
    enum class Note { over_chart, instead_of_chart };

    /// Gives a chart the sheet's appearance, so that it never shows the control's own before its first load.
    void dress(uo_chart& chart, int padding);
    /// Says over a chart why it is empty, or nothing for an empty text.
    static void show_note(uo_chart& chart, const QString& text, Note placement);
};

} // namespace dashboard
