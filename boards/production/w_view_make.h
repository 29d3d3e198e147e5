#pragma once

#include "boards/frame/two_list_sheet.h"
#include "figures/production.h"

namespace dashboard {

/// The production dashboard: six figures, five charts, and the open stages and plan lines.
class w_view_make : public TwoListSheet {
    Q_OBJECT

public:
    explicit w_view_make(Host& host, QWidget* parent = nullptr);

private:
    void uf_init() override;
    void uf_setdata() override;
    void uf_setdata_table() override;
    QString ask_settings() override;

    void show_week(const std::vector<DailyOutput>& week);

    Canvas* dw_1;
    uo_chart *uo_7days, *uo_month, *uo_personrank, *uo_wgl, *uo_lpl;
    vo_datawindow *dw_workstage, *dw_task;

    Period period_;
};

} // namespace dashboard
