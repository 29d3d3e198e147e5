#pragma once

#include "boards/frame/classic_sheet.h"
#include "figures/executive.h"

namespace dashboard {

/// The executive dashboard: six figures, the targets, margin and collection, the largest partners and the year's
/// months.
class w_view_boss : public ClassicSheet {
    Q_OBJECT

public:
    explicit w_view_boss(Host& host, QWidget* parent = nullptr);

private:
    void uf_init() override;
    void uf_setdata() override;
    void uf_setdata_table() override;
    QString ask_settings() override;

    void show_gauge(uo_chart& gauge, Decimal amount, const Number& target);

    Canvas* dw_1;
    uo_chart *uo_saletarget, *uo_profittarget, *uo_buytarget, *uo_profit, *uo_pay;
    uo_chart *uo_customer, *uo_supplier, *uo_monthsale, *uo_monthbuy, *uo_castout;

    ExecutiveView view_;
    Trade sales_, purchases_; ///< Read for the charts, and shown again among the figures.
};

} // namespace dashboard
