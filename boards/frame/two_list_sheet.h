#pragma once

#include "boards/frame/classic_sheet.h"

namespace dashboard {

/// A classic sheet with two lists of open lines side by side.
class TwoListSheet : public ClassicSheet {
    Q_OBJECT

public slots:
    void ue_export() override { export_list(*clicked_); }
    void ue_dwset() override { edit_table_settings(*left_); }
    void ue_dwset1() override { edit_table_settings(*right_); }

protected:
    using ClassicSheet::ClassicSheet;

    /// Gives the lists their menus, and lets the right one take up the sheet's spare width.
    void attach_lists(vo_datawindow* left, vo_datawindow* right);

    /// Retrieves open lines and fills their progress cells `p_percent`. The columns `done` count together.
    datastore retrieve_lines(const DataObject& list, const QStringList& done, const QString& quantity) const;

private:
    void attach_menu(vo_datawindow* list, const QByteArray& flag);

    vo_datawindow *left_ = nullptr, *right_ = nullptr;
    vo_datawindow* clicked_ = nullptr; ///< The one whose menu was opened last.
};

} // namespace dashboard
