#pragma once

#include "web/web_sheet.h"

namespace dashboard {

/// The warehouse dashboard as a page. Of the user's settings it follows the categories; it has no period.
class w_view_store_echarts : public WebSheet {
    Q_OBJECT

public:
    explicit w_view_store_echarts(Host& host, QWidget* parent = nullptr);

    QString of_build_json() override;

private:
    void uf_init() override;
    QString ask_settings() override;

    QStringList categories_;
};

} // namespace dashboard
