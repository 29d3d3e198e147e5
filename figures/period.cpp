/*
 * Turns period names into spans of text dates, and derives from a span the earlier one it is
 * compared with. Years, months and days are cut out by position, so the layout "yyyy-mm-dd" must
 * hold throughout. Stepping back by days or months goes through QDate.
 */
#include "figures/period.h"

#include "platform/text.h"

namespace dashboard {

const Period all_time{"1900-01-01", "3000-01-01"};

const QStringList period_names{"今天", "最近7天", "最近30天", "本月", "今年", "全部"};

std::optional<Period> period_of(const Text& name, const QString& today) {
    const auto since_days_ago = [&](int days) { return Period{date_text(date_of(today).addDays(-days)), today}; };
    const Period this_month{today.left(7) + "-01", today};

    if (!name || name->isEmpty()) return date_of(today).day() < 10 ? since_days_ago(30) : this_month;
    if (name == "今天") return Period{today, today};
    if (name == "最近7天") return since_days_ago(7);
    if (name == "最近30天") return since_days_ago(30);
    if (name == "本月") return this_month;
    if (name == "今年") return Period{today.left(4) + "-01-01", today};
    if (name == "全部") return all_time;
    return std::nullopt;
}

Period year_before(const Period& period) {
    const QString year = QString::asprintf("%04d", year_of(period.start) - 1);
    return {year + "-01-01", year + period.end.mid(4)};
}

Period month_before(const Period& period) {
    const QString month = date_text(date_of(period.start).addMonths(-1)).left(8);
    // The day is copied as text and may not exist: an end of 2024-03-31 becomes 2024-02-31, which
    // still sorts after every day of February.
    return {month + "01", month + period.end.mid(8)};
}

Period days_before(const Period& period) {
    const QDate start = date_of(period.start);
    // 2024-03-10 to 2024-03-16 is six steps long, so the result is 2024-03-03 to 2024-03-09.
    return {date_text(start.addDays(-start.daysTo(date_of(period.end)) - 1)), date_text(start.addDays(-1))};
}

Period month_of(int year, int month) {
    const QString prefix = QString::asprintf("%04d-%02d-", year, month);
    return {prefix + "01", prefix + "31"};
}

int year_of(const QString& date) {
    return date.left(4).toInt();
}

} // namespace dashboard
