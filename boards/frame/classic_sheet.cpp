/*
 * Drives a classic sheet from opening through refreshing to a failed load, and gives derived
 * sheets the helpers that create and fill their controls. Opening reads the settings and posts a
 * refresh; the refresh runs uf_setdata and then uf_setdata_table as one load. The show_ helpers
 * for charts hand over the data and end in uf_refresh, which copies the colours from the host's
 * shared g_chart_parm. After a failed load, show_failure empties whatever the sheet holds.
 */
#include "boards/frame/classic_sheet.h"

#include "boards/frame/menus.h"
#include "chart/series_tables.h"

#include <QLabel>

namespace dashboard {

ClassicSheet::ClassicSheet(Host& host, QString tag, QSize design_size, QWidget* parent)
    : DashboardSheet(host, std::move(tag), design_size, parent) {
    // These have to be set before a derived constructor calls add_chart, because dress copies them
    // into each new chart.
    host.g_chart_parm.il_backcolor = RGB(255, 255, 255);
    host.g_chart_parm.il_textcolor = RGB(10, 10, 10);
    use_palette(4);
}

void ClassicSheet::ue_open() {
    // This marks the settings as read, so the posted refresh does not read them a second time
    // unless the load finds another company at the path.
    follow_settings();
    PostEvent("ue_refsh");
}

void ClassicSheet::ue_refsh() {
    // An exception from uf_setdata skips uf_setdata_table, and the load then counts as failed as a
    // whole.
    load([this] {
        uf_setdata();
        uf_setdata_table();
    });
}

void ClassicSheet::ue_config() {
    // Any answer but "OK" leaves the sheet as it is. SettingsDialog::save closes with "OK" only
    // after the settings have been written, so reading them next finds the new values.
    if (ask_settings() != "OK") return;
    follow_settings();
    ue_refsh();
}

Canvas* ClassicSheet::add_canvas(const CanvasTemplate& design, Box box, SettingsItem settings_item) {
    auto* canvas = new Canvas(design, host.gs_path, this);
    canvas->setObjectName("dw_1");
    canvas->setGeometry(box.pixels());
    inv_resize.of_register(canvas, 0, 0, 100, 100);
    connect(canvas, &Canvas::rbuttondown, this, [=, this](QPoint at) { show_refresh_menu(at, settings_item); });
    return canvas;
}

uo_chart* ClassicSheet::add_chart(const char* name, Box box, const QString& type, const Text& subtitle) {
    auto* chart = new uo_chart(host.g_chart_parm, host.gs_path, this);
    chart->setObjectName(name);
    chart->setGeometry(box.pixels());
    chart->set_border(false);
    chart->is_charttype = type;
    chart->is_title.clear(); // the canvas carries the captions
    if (subtitle) chart->is_title1 = *subtitle;
    dress(*chart, 36);

    // show_note finds this label again by its object name, so the two names must agree. As a child
    // of the chart it moves with it and is deleted with it.
    auto* note = new QLabel(chart);
    note->setObjectName("no_data");
    note->setGeometry(chart->rect());
    note->setAlignment(Qt::AlignCenter);
    note->hide();
    return chart;
}

vo_datawindow* ClassicSheet::add_list(const char* name, Box box, const DataObject& data_object, const QString& title) {
    auto* list = new vo_datawindow(host, data_object, this);
    list->setObjectName(name);
    list->setGeometry(box.pixels());
    list->set_title(title);
    list->of_setdw();
    host.dsendmessage(*list, Host::set_line_color, 1, host.gl_dwlinecolor);
    return list;
}

void ClassicSheet::uf_refresh(uo_chart& chart, int padding) {
    // Copied at each refresh, since the shared appearance may have changed since the chart was
    // created.
    chart.il_colorstyle = host.g_chart_parm.ii_colorstyle;
    dress(chart, padding);
    // Without a series, a ranking or a pie would be a blank panel.
    const bool blank = chart.series().empty() && (chart.is_charttype == "bar" || chart.is_charttype == "pie");
    // Passing an empty text matters as well: it hides the note that an earlier failed load left
    // over the chart. Chart types other than bar and pie get no note when they have no series.
    show_note(chart, blank ? "暂无数据" : "", Note::over_chart);
    chart.uf_refresh();
}

void ClassicSheet::show_failure() {
    for (Canvas* canvas : findChildren<Canvas*>()) canvas->clear_figures();
    // The replacement has no rows but keeps the list's data object, and with it the columns.
    for (ListControl* list : findChildren<ListControl*>())
        list->model().set_rows(datastore{list->rows().data_object()});
    for (uo_chart* chart : findChildren<uo_chart*>()) {
        chart->clear_data();
        show_note(*chart, "数据加载失败", Note::instead_of_chart); // even an empty axis has a scale to read
        chart->uf_refresh();
    }
}

void ClassicSheet::show_note(uo_chart& chart, const QString& text, Note placement) {
    auto* note = chart.findChild<QLabel*>("no_data");
    if (!note) return;
    note->setText(text);
    // Only a note that stands instead of its chart gets an opaque background, in the chart's own
    // colour; otherwise the drawing stays visible behind the text.
    note->setStyleSheet(placement == Note::instead_of_chart
                            ? "color: #6B778C; background: " + to_qcolor(chart.il_backcolor).name()
                            : "color: #6B778C");
    note->setVisible(!text.isEmpty());
}

void ClassicSheet::dress(uo_chart& chart, int padding) {
    chart.ii_padding = padding;
    chart.il_backcolor = host.g_chart_parm.il_backcolor;
    chart.il_textcolor = host.g_chart_parm.il_textcolor;
    chart.uf_setcolor(0);
}

void ClassicSheet::show_ranking(uo_chart& chart, const datastore& ranking) {
    // The ranking is turned on its side, from one row per partner to one row with a column for
    // each. A first row of "A" and 1200.6 puts the header "A" and the value 1201 into column 1;
    // column 0 is not filled here. An empty ranking adds no row. Callers must keep to the five
    // rows that the header promises.
    datastore ids{d_chart_5};
    if (ranking.RowCount() > 0) ids.InsertRow();
    for (int row = 0; row < ranking.RowCount(); ++row) {
        if (const Text name = ranking.GetItem(row, 0).text()) ids.set_header(row + 1, *name);
        if (const Number amount = ranking.GetItem(row, 1).number()) ids.SetItem(0, row + 1, amount->round());
    }
    chart.uf_setdata(ids);
    uf_refresh(chart);
}

void ClassicSheet::show_months(uo_chart& chart, const Monthly& sums) {
    datastore ids{d_chart_year};
    ids.InsertRow();
    // Columns count from 1 and the sums from 0, so January goes from sums[0] into column 1 and
    // December from sums[11] into column 12.
    for (int month = 1; month <= 12; ++month) ids.SetItem(0, month, sums[month - 1]);
    chart.uf_setdata(ids);
    uf_refresh(chart);
}

void ClassicSheet::show_rate(uo_chart& chart, Decimal rate, const QString& legend) {
    chart.ii_space = 1;
    chart.is_unit = {"%"};
    // The rate is passed as a fraction, not multiplied by 100: 0.25 stands for a quarter of the
    // ring.
    chart.uf_setdata(std::vector{rate.to_double()}, QStringList{legend});
    uf_refresh(chart);
}

void ClassicSheet::show_list_menu(QPoint screen_position, const QByteArray& flag) {
    // A temporary menu is enough, because PopMenu returns only after the menu has closed.
    m_dwedit_view(host, tag, flag).PopMenu(screen_position);
}

void ClassicSheet::show_refresh_menu(QPoint screen_position, SettingsItem settings_item) {
    m_dwedit_view_refsh menu(host, tag);
    // Must come before PopMenu, which blocks until the user is done.
    menu.m_参数设置->setVisible(settings_item == SettingsItem::shown);
    menu.PopMenu(screen_position);
}

void ClassicSheet::export_list(const vo_datawindow& list) {
    const QString path = host.ask_save_file("请选择文件", host.gs_desktop + tag, "xls", "Excel文件(*.xls)");
    // Without a path there is nothing to write, so neither the tip nor the export starts.
    if (path.isEmpty()) return;
    host.of_settipswindow("w_tipsabc", "正在生成Excel文件,请稍候.....");
    host.of_dw2excel(list, path);
}

void ClassicSheet::edit_table_settings(vo_datawindow& list) {
    host.open_table_settings(list);
    list.of_setdw();
}

} // namespace dashboard
