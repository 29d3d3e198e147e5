#pragma once

#include "web/web_sheet.h"

namespace dashboard {

/// The production page and the work-order page, whose documents differ only in their lists.
class ProductionPage : public WebSheet {
    Q_OBJECT

public:
    QString of_build_json() override;

protected:
    using WebSheet::WebSheet;

    /// The JSON text of the member "tables".
    virtual QString of_build_table() = 0;

private:
    /// These pages cover everything since 2000; the period in their dialog is the classic sheet's.
    void uf_init() override {}
    QString ask_settings() override;
};

} // namespace dashboard
