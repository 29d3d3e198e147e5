#pragma once

#include "figures/sales.h"
#include "web/web_sheet.h"

namespace dashboard {

/// The sales dashboard as a page.
class w_view_sale_echarts : public WebSheet {
    Q_OBJECT

public:
    explicit w_view_sale_echarts(Host& host, QWidget* parent = nullptr);

    QString of_build_json() override;

private:
    void uf_init() override;
    QString ask_settings() override;

    /// The 200 newest open order lines as a JSON array.
    QString of_build_table() const;

    SalesView view_;
};

} // namespace dashboard
