#pragma once

#include "app/options.h"

namespace dashboard {

/// A class opened outside the tab strip, and loaded: a web sheet's page has drawn, or has failed to.
struct LoadedSheet {
    std::unique_ptr<QWidget> widget;
    int statements = 0;
    double load_ms = 0;
};

LoadedSheet load_sheet(Host& host, const CatalogEntry& entry, const QString& parent_order = {});

/// Writes the screenshot and the dump that the options ask for. Throws std::runtime_error when it cannot.
void capture(const LoadedSheet& sheet, const Options& options);

} // namespace dashboard
