#pragma once

#include "boards/frame/classic_sheet.h"
#include "figures/sales.h"

namespace dashboard {

/// The sales dashboard: five figures, five charts and the oldest open order lines.
class w_view_sale : public ClassicSheet {
    Q_OBJECT

public:
    explicit w_view_sale(Host& host, QWidget* parent = nullptr);

public slots:
    void ue_export() override { export_list(*dw_order); }
    void ue_dwset() override { edit_table_settings(*dw_order); }

private:
    void uf_init() override;
    void uf_setdata() override;
    void uf_setdata_table() override;
    QString ask_settings() override;

    datastore read_open_orders() const;

    Canvas* dw_1;
    uo_chart *uo_customer, *uo_product, *uo_month, *uo_profit, *uo_pay;
    vo_datawindow* dw_order;

    SalesView view_;
    DocumentTotals sales_; ///< Read for the rings, and shown again among the figures.
};

} // namespace dashboard
