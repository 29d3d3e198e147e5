#pragma once

#include "web/pages/production_page.h"

namespace dashboard {

/// The production dashboard as a page, with the open stages and plan lines.
class w_view_make_echarts : public ProductionPage {
    Q_OBJECT

public:
    explicit w_view_make_echarts(Host& host, QWidget* parent = nullptr);

private:
    QString of_build_table() override;
};

} // namespace dashboard
