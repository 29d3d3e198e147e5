#pragma once

#include "host/window_ancestor.h"
#include "platform/list_control.h"

class QTableWidget;

namespace dashboard {

/// Gives a list the column widths and hidden columns that are stored for a user and its template.
void apply_table_settings(const Host& host, const QString& user, ListControl& list);

/// The table settings of a list: which columns show, and how wide. They are kept in the application folder.
class w_dw_set : public w_windows_ancestor {
    Q_OBJECT

public:
    w_dw_set(Host& host, ListControl& list);

private:
    void restore_design();
    void save();

    ListControl& list_;
    QTableWidget* columns_;
};

} // namespace dashboard
