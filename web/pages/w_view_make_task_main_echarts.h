#pragma once

#include "web/pages/production_page.h"

namespace dashboard {

/// The work-order progress page: the production figures, and every open work order with the state of its stages.
class w_view_make_task_main_echarts : public ProductionPage {
    Q_OBJECT

public:
    explicit w_view_make_task_main_echarts(Host& host, QWidget* parent = nullptr);

    /// Lists the work orders under this parent order instead, open or not, from the next document on.
    void set_parent_order(const QString& as_num) { as_num_ = as_num; }

private:
    QString of_build_table() override;

    QString as_num_;
};

} // namespace dashboard
