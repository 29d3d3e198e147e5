/*
 * Reads a sheet's controls back and builds one JSON text from them by joining strings. The json()
 * overloads turn single values and ranges into JSON, Object gathers named members in the order
 * they are added, and dump_of() puts the parts together. A web sheet yields the document it was
 * sent; other sheets are searched for canvases, charts and lists.
 */
#include "app/dump.h"

#include "chart/uo_chart.h"
#include "platform/canvas.h"
#include "platform/list_control.h"
#include "web/web_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

// Written as text: QJsonObject would sort a document's members and turn exact decimals into doubles.

namespace dashboard {
namespace {

// Leaves quoting and escaping to Qt, which writes arrays and objects only: the text goes in as the
// one element of an array, and the brackets are cut off again, so ["a"] becomes "a".
QString json(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1).chopped(1);
}

// JSON has no NaN or infinity, so these become null like a missing number. The shortest form that
// reads back as the same double is written, 0.1 and not a long tail of digits.
QString json(const std::optional<double>& number) {
    return number && std::isfinite(*number) ? QString::number(*number, 'f', QLocale::FloatingPointShortest) : "null";
}

// A number's own text goes in unquoted, without passing through a double that could change its
// digits.
QString json(const Value& value) {
    if (value.is_null()) return "null";
    return value.is_number() ? value.or_empty() : json(value.or_empty());
}

// Takes nested ranges by calling itself for the elements. QString is shut out because it is itself
// a range, of characters.
template <typename Items>
requires(!std::same_as<Items, QString>) && std::ranges::range<Items> QString json(const Items& items) {
    QStringList elements;
    for (const auto& item : items) {
        if constexpr (std::same_as<decltype(item), const double&>)
            elements << json(std::optional(item));
        else
            elements << json(item);
    }
    return '[' + elements.join(',') + ']';
}

// Names are escaped here, but a value must already be JSON. A name added twice appears twice.
class Object {
public:
    Object& add(const QString& name, const QString& value) {
        members_ << json(name) + ':' + value;
        return *this;
    }
    // Implicit, so that an Object can itself be passed to add() as a value or put in a
    // QStringList.
    operator QString() const { return '{' + members_.join(',') + '}'; }

private:
    QStringList members_;
};

Object texts_of(const QWidget& sheet) {
    Object texts;
    for (const Canvas* canvas : sheet.findChildren<Canvas*>())
        for (const CanvasText& text : canvas->texts())
            if (text.is_value) texts.add(text.name, json(text.text));
    return texts;
}

Object charts_of(const QWidget& sheet) {
    Object charts;
    for (const uo_chart* chart : sheet.findChildren<uo_chart*>()) {
        Object figures;
        figures.add("labels", json(chart->labels())).add("series", json(chart->series()));
        // The member is left out altogether for a chart that draws no percentages.
        if (chart->draws_percent()) figures.add("percent", json(chart->id_percent));
        figures.add("max", json(chart->id_maxvalue))
            .add("units", json(chart->is_unit))
            .add("palette", QString::number(chart->il_colorstyle));
        charts.add(chart->objectName(), figures);
    }
    return charts;
}

QString rows_of(const datastore& list) {
    QStringList rows;
    for (int row = 0; row < list.RowCount(); ++row) {
        Object cells;
        for (int column = 0; column < list.ColumnCount(); ++column)
            cells.add(list.data_object().columns[column].name, json(list.GetItem(row, column)));
        rows << cells;
    }
    return '[' + rows.join(",\n") + ']';
}

Object lists_of(const QWidget& sheet) {
    Object lists;
    for (const ListControl* list : sheet.findChildren<ListControl*>())
        lists.add(list->objectName(), rows_of(list->rows()));
    return lists;
}

} // namespace

QString dump_of(const QWidget& sheet, int statements, double load_ms) {
    Object dump;
    dump.add("statements", QString::number(statements)).add("load_ms", QString::number(load_ms, 'f', 1));
    // The document goes in as it is, being JSON already; an empty one would leave the member
    // without a value, hence null.
    if (const auto* web = qobject_cast<const WebSheet*>(&sheet))
        return dump.add("document", web->sent_document().isEmpty() ? "null" : web->sent_document());
    return dump.add("texts", texts_of(sheet)).add("charts", charts_of(sheet)).add("lists", lists_of(sheet));
}

} // namespace dashboard
