#pragma once

#include "boards/frame/classic_sheet.h"

#include <map>

class QLabel;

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
    /// Who reads a board's list: the board on every refresh, or the one that opened it. A failure takes the rows off
    /// the screen. Where the board reads the list, no row is shown again until it has been read again; where its opener
    /// does, the rows that it gave are kept for the next refresh, which draws them again or, after a failed
    /// retrieval, retrieves the list again itself.
    enum class ListReader { board, opener };

    TaskBoard(Host& host, QString tag, const DataObject& data_object, SettingsItem settings_item, ListReader reader,
              QWidget* parent);

    /// Retrieves the list and draws its stages. False when the load failed, which the user has been told of.
    bool retrieve(const QStringList& arguments = {});
    /// Draws the stages of the rows that the list holds, or that it held before a failure emptied it and kept them.
    void uf_setdata() override {
        if (orders_) show_with_stages(*orders_);
    }
    /// Empties the list and says so over it, until the list is shown again.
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
    QLabel* const failure_note_;
    const ListReader reader_;
    /// What the list was last given, by the board or by its opener; nothing once a failure has taken the rows away.
    std::optional<datastore> orders_;
};

} // namespace dashboard
