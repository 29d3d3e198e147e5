#pragma once

#include "host/host.h"

#include <span>

namespace dashboard {

/// A class that the host can open by name.
struct CatalogEntry {
    enum Form { classic, web, panel };
    /// What a class makes of a parent order. The assembly sheets show the work orders under one; without one, the
    /// classic sheet has nothing to show and the web sheet shows every open work order.
    enum class Parent { unused, optional, required };

    const char* name;
    const char* title;
    Form form;
    /// `parent_order` is the `as_num` of the assembly sheets; the others have no use for it.
    QWidget* (*create)(Host& host, const QString& parent_order);
    /// The `defaultpage` that stands for it, if any.
    const char* page_key = nullptr;
    Parent parent = Parent::unused;

    bool takes_parent() const { return parent != Parent::unused; }
};

/// The eleven sheets and the panel.
std::span<const CatalogEntry> catalog();

/// Null for an unknown class.
const CatalogEntry* find_class(const QString& name);

/// The user's `defaultpage`, else the sales sheet.
const CatalogEntry& start_page(Host& host);

} // namespace dashboard
