#pragma once

#include "app/catalog.h"

#include <gmock/gmock.h>

namespace dashboard {

/// Names a test after its class.
inline void PrintTo(const CatalogEntry& entry, std::ostream* out) {
    *out << entry.name;
}

/// The classes of these forms, as the parameters of a suite.
inline auto classes_of(std::initializer_list<CatalogEntry::Form> forms) {
    std::vector<CatalogEntry> entries;
    for (const CatalogEntry& entry : catalog())
        if (std::ranges::count(forms, entry.form) > 0) entries.push_back(entry);
    return testing::ValuesIn(entries);
}

inline auto all_sheets() {
    return classes_of({CatalogEntry::classic, CatalogEntry::web});
}

} // namespace dashboard
