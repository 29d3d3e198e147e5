#pragma once

#include "host/host.h"

#include <span>

namespace dashboard {

/// A class that the host can open by name.
struct CatalogEntry {
    enum Form { classic, web, panel };

    const char* name;
    const char* title;
    Form form;
    /// `parent_order` is the `as_num` of the assembly sheets; the others have no use for it.
    QWidget* (*create)(Host& host, const QString& parent_order);
    /// The `defaultpage` that stands for it, if any.
    const char* page_key = nullptr;
    /// Whether it shows the work orders of one parent order, and nothing without one.
    bool for_one_parent = false;
};

/// The eleven sheets and the panel.
std::span<const CatalogEntry> catalog();

/// Null for an unknown class.
const CatalogEntry* find_class(const QString& name);

/// The user's `defaultpage`, else the sales sheet.
const CatalogEntry& start_page(Host& host);

} // namespace dashboard
