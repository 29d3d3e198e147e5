/*
 * Builds the templates of the chart tables: a text column for the name of the series, then one
 * value column for each category label. The templates differ in their labels, column type and
 * initial value.
 */
#include "chart/series_tables.h"

namespace dashboard {
namespace {

DataObject series_table(const QString& name, const QStringList& labels, Column::Type type = Column::number,
                        const Value& initial = {}) {
    DataObject table{name, {{"legend", Column::text, "标签", initial}}};
    // The legend column is already in the table, so the size starts at 1 and the names run from c1
    // upwards.
    for (const QString& label : labels)
        table.columns.push_back({QString("c%1").arg(table.columns.size()), type, label, initial});
    return table;
}

QStringList numerals(int count) {
    // The count must lie between 0 and 5, the length of this list.
    return QStringList{"一", "二", "三", "四", "五"}.first(count);
}

QStringList months(int count) {
    QStringList labels;
    for (int month = 1; month <= count; ++month) labels << QString("%1月").arg(month);
    return labels;
}

} // namespace

// These are built during static initialisation, so a static object in another source file cannot
// rely on them being ready.
const DataObject d_chart_1 = series_table("d_chart_1", numerals(1));
const DataObject d_chart_2 = series_table("d_chart_2", numerals(2));
const DataObject d_chart_3 = series_table("d_chart_3", numerals(3));
const DataObject d_chart_4 = series_table("d_chart_4", numerals(4));
const DataObject d_chart_5 = series_table("d_chart_5", numerals(5));
const DataObject d_chart_week = series_table("d_chart_week", months(7), Column::whole, 0);
const DataObject d_chart_year = series_table("d_chart_year", months(12));

} // namespace dashboard
