#pragma once

#include "app/catalog.h"

namespace dashboard {

/// What the command line asks for.
struct Options {
    std::optional<DataSource> database; ///< Nothing for the sample company.
    QString user;
    QDate today; ///< Invalid for the real date.
    QString app_dir;
    const CatalogEntry* open = nullptr;
    QString parent;
    QString screenshot, dump;
    QByteArray screenshot_format; ///< As the suffix of `screenshot` names it.
    bool help = false;

    /// Whether the program writes its files and exits, with nobody there to click.
    bool unattended() const { return !screenshot.isEmpty() || !dump.isEmpty(); }
};

/// Throws std::runtime_error with one line for the user.
Options parse_options(const QStringList& arguments);

QString help_text();

} // namespace dashboard
