#pragma once

#include "boards/frame/classic_sheet.h"

#include <map>

namespace dashboard {

class TaskDelegate;

/// A list of work orders with one picture for each work stage: a ring with its progress, or a tick. The pictures are
/// files in the folder "chart", written anew on every refresh. A board has no period and reads no settings.
class TaskBoard : public ClassicSheet {
    Q_OBJECT

public:
    /// Wide enough for the tenth stage.
    QSize sizeHint() const override { return to_pixels({9720, 3400}); }

    vo_datawindow* const dw_1;

public slots:
    void ue_open() override {}
    void ue_config() override;
    void ue_export() override { export_list(*dw_1); }
    void ue_dwset() override { edit_table_settings(*dw_1); }

protected:
    TaskBoard(Host& host, QString tag, const DataObject& data_object, SettingsItem settings_item, QWidget* parent);

    /// Retrieves the list and draws its stages.
    void retrieve(const QStringList& arguments = {});
    /// Draws the stages of the rows that the list holds, or held before a failure emptied it.
    void uf_setdata() override { show_with_stages(orders_); }
    /// Keeps the rows, which the assembly board cannot read again by itself.
    void show_failure() override;

private:
    /// The file contents of one refresh by finished share: a board has thousands of stages, but a hundred shares.
    using Pictures = std::map<Decimal, QByteArray>;

    void uf_init() override {}
    void uf_setdata_table() override {}
    QString ask_settings() override;

    void show_with_stages(datastore orders);
    const QByteArray& picture_of(Decimal share, Pictures& drawn);
    void uf_refresh2(uo_chart_2& chart) { uf_refresh(chart, 2); }

    uo_chart_2* const uo_1;
    TaskDelegate* const delegate_;
    datastore orders_; ///< What the list was last given, by the board or by its opener.
};

} // namespace dashboard
