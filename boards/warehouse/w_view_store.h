#pragma once

#include "boards/frame/two_list_sheet.h"
#include "figures/warehouse.h"

namespace dashboard {

/// The warehouse dashboard: six counters, five charts, and the lines still to be received and to be issued.
class w_view_store : public TwoListSheet {
    Q_OBJECT

public:
    explicit w_view_store(Host& host, QWidget* parent = nullptr);

private:
    void uf_init() override;
    void uf_setdata() override;
    void uf_setdata_table() override;
    QString ask_settings() override;

    void show_stock(const std::vector<CategoryStock>& stock);

    static constexpr std::size_t pie_slices = 5; ///< The first of the chosen categories that have stock.

    Canvas* dw_1;
    uo_chart *uo_kcrate, *uo_monthkcout, *uo_monthbuy, *uo_picking, *uo_buy;
    vo_datawindow *dw_buynotin, *dw_task;

    Period period_;
    QStringList categories_;
};

} // namespace dashboard
