#pragma once

#include "chart/uo_chart.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <list>

inline void PrintTo(QPoint point, std::ostream* out) {
    *out << '(' << point.x() << ',' << point.y() << ')';
}

inline void PrintTo(const QRect& box, std::ostream* out) {
    *out << box.width() << 'x' << box.height() << '+' << box.x() << '+' << box.y();
}

namespace dashboard {

constexpr std::nullopt_t null = std::nullopt;

/// A chart as the sheets set it up: dark on white, without a title, with a margin of 36.
class ChartTest : public testing::Test {
protected:
    ChartTest() {
        chart.is_title.clear();
        chart.ii_padding = 36;
        chart.il_backcolor = RGB(255, 255, 255);
        chart.il_textcolor = RGB(10, 10, 10);
    }

    /// The series are named "s1", "s2" and so on, and the categories "k1", "k2" unless they are given.
    bool load(const QString& type, const std::vector<Series>& series, const QStringList& labels = {}) {
        chart.is_charttype = type;
        return chart.uf_setdata(table_of(series, labels));
    }

    /// A table keeps to its template, so the template lives as long as the test.
    datastore table_of(const std::vector<Series>& series, const QStringList& labels = {}) {
        DataObject& shape = shapes.emplace_back(DataObject{"series", {{"legend"}}});
        for (int i = 0; !series.empty() && i < std::ssize(series.front()); ++i)
            shape.columns.push_back(
                {QString("c%1").arg(i + 1), Column::number, labels.value(i, QString("k%1").arg(i + 1))});
        datastore table{shape};
        for (const Series& values : series) {
            Row row{QString("s%1").arg(table.RowCount() + 1)};
            for (const auto& value : values) row.emplace_back(value ? Number(Decimal::from_double(*value)) : null);
            table.InsertRow(row);
        }
        return table;
    }

    /// Paints with a plot of this size, before the title band is taken from it.
    QImage paint(int width, int height) {
        size = QSize(width, height) + 2 * QSize(chart.ii_padding, chart.ii_padding);
        return chart.to_image(size);
    }

    /// Moves the pointer, paints again and answers the tooltip.
    QString point_at(QPoint position) {
        QMouseEvent move(QEvent::MouseMove, position, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        chart.to_image(size);
        return chart.painted().tooltip;
    }

    QTemporaryDir folder;
    str_chart_parms g_chart_parm;
    uo_chart chart{g_chart_parm, folder.path()};
    QSize size;
    std::list<DataObject> shapes;
};

} // namespace dashboard
