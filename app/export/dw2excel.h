#pragma once

#include "host/host.h"

namespace dashboard {

/// The host's export service.
class n_cst_dw2excel {
public:
    explicit n_cst_dw2excel(Host& host) : host_(host) {}

    /// The text that the wait tip shows during an export. The host has one wait window, whatever `window` names.
    void of_settipswindow(const QString& window, const QString& text);
    /// Writes the columns that the list shows to an .xls file. When it cannot, it warns and leaves the file as it was.
    void of_dw2excel(const ListControl& list, const QString& path);

private:
    Host& host_;
    QString tip_;
};

} // namespace dashboard
