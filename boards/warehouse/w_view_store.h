#pragma once

#include "boards/frame/classic_sheet.h"
#include "figures/warehouse.h"

namespace dashboard {

/// The warehouse dashboard: six counters, five charts, and the lines still to be received and to be issued.
class w_view_store : public ClassicSheet {
    Q_OBJECT

public:
    explicit w_view_store(Host& host, QWidget* parent = nullptr);

public slots:
    void ue_export() override { export_list(*clicked_list_); }
    void ue_dwset() override { edit_table_settings(*dw_buynotin); }
    void ue_dwset1() override { edit_table_settings(*dw_task); }

private:
    void uf_init() override;
    void uf_setdata() override;
    void uf_setdata_table() override;
    QString ask_settings() override;

    void attach_menu(vo_datawindow* list, const QByteArray& flag);
    void show_stock(const std::vector<CategoryStock>& stock);

    Canvas* dw_1;
    uo_chart *uo_kcrate, *uo_monthkcout, *uo_monthbuy, *uo_picking, *uo_buy;
    vo_datawindow *dw_buynotin, *dw_task;
    vo_datawindow* clicked_list_ = dw_buynotin; ///< The one whose menu was opened last.

    Period period_;
    QStringList categories_;
};

} // namespace dashboard
