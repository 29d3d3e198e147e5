/*
 * Declares the executive page, which keeps the user's settings and the resulting period in one
 * view.
 */
#pragma once

#include "figures/executive.h"
#include "web/web_sheet.h"

namespace dashboard {

/// The executive dashboard as a page.
class w_view_boss_echarts : public WebSheet {
    Q_OBJECT

public:
    explicit w_view_boss_echarts(Host& host, QWidget* parent = nullptr);

    QString of_build_json() override;

private:
    // Sets the period that of_build_json() reads, so it has to run before a document is built.
    void uf_init() override { view_.follow(user_settings({SettingsColumns::executive}), host.f_getdate()); }
    QString ask_settings() override;

    ExecutiveView view_;
};

} // namespace dashboard
