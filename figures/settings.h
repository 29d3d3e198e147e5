#pragma once

#include "platform/transaction.h"

namespace dashboard {

/// A user's row of `dashpanel`. Each dialog writes only its own columns, so any of them may be null.
struct Settings {
    Text saledate, buypercent, makeplan, planwf;
    Text bossdate;
    Number saletarget, profittarget, buytarget; ///< Whole numbers, in 万元.
    Text storedate, storesort;
    Text makedate;
    Text defaultpage;
};

/// The columns of `dashpanel` that one reader takes. Each asks for those it uses and no others, so that a table
/// without another dashboard's columns costs it nothing.
enum class SettingsColumns {
    sales,        ///< `saledate`, `buypercent`, `makeplan`, `planwf`
    executive,    ///< `bossdate` and the three targets
    warehouse,    ///< `storedate`, `storesort`
    production,   ///< `makedate`
    default_page, ///< `defaultpage`, which only the dialogs and the host read
};

/// The user's row, with null in the columns that were not asked for. Nothing when the user has no row. Trailing blanks
/// are no part of a text: a fixed-width column pads what was stored with them, so "今年 " is "今年".
std::optional<Settings> read_settings(Transaction& sqlca, const QString& user,
                                      std::initializer_list<SettingsColumns> columns);

/// A stored value that no settings dialog writes, such as another client's.
struct UnofferedSetting {
    QString column, value;
};

/// What a figure takes of the user's row: as read_settings(), where a value that no dialog writes is null, as if none
/// were stored, and is named in `unoffered`. The dialogs read the row as it is, and write back what they do not show.
std::optional<Settings> read_offered_settings(Transaction& sqlca, const QString& user,
                                              std::initializer_list<SettingsColumns> columns,
                                              std::vector<UnofferedSetting>& unoffered);

/// The line that tells of such a value: the user, the column and the value.
QString unoffered_note(const QString& user, const UnofferedSetting& setting);

struct Assignment {
    Sql column;
    Value value;
};

/// Updates the user's row, or inserts it, and commits. A failure is rolled back before it is thrown on.
void save_settings(Transaction& sqlca, const QString& user, const std::vector<Assignment>& assignments);

} // namespace dashboard
