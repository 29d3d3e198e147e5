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

/// The most characters of a user, as the settings table holds them.
constexpr int max_user_length = 50;

/// Takes the arguments byte for byte. Throws std::runtime_error with one line for the user.
Options parse_options(int argc, char** argv);

/// The name by which Qt reaches the folder `given`, a name as text_of_name() gives it. One that is not UTF-8 is made
/// here, and reached through a descriptor. Throws std::runtime_error with one line for the user.
QString usable_folder(const QString& given);

/// A message with the paths as the user gave them, where a path that is not UTF-8 is used through another name.
QString with_given_names(QString text);

/// Refuses a capture or a dump that would be written over `file`, which the program reads, by whichever name it
/// reaches it: throws std::runtime_error with one line for the user.
void check_not_written_over(const Options& options, const QString& file);

QString help_text();

} // namespace dashboard
