/*
 * Turns the JSON dump of a sheet into a flat map of named figures, then compares two such maps or
 * picks out the figures that show something. Tests take a map before and after a change and expect
 * no differences, or take one after a failed load and expect nothing shown.
 */
#include "tests/system/figures.h"

#include "app/dump.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace dashboard {
namespace {

// Follows the first unequal member down to a value: {"labels":[1,2]} against {"labels":[1,3]}
// gives "/labels/1: [2,3]".
QString first_difference(const QJsonValue& a, const QJsonValue& b) {
    if (a.isArray() && b.isArray()) {
        // Runs to the longer length; an index past the end of the shorter array yields an
        // undefined value, which differs from a present one.
        for (int i = 0; i < std::max(a.toArray().size(), b.toArray().size()); ++i)
            if (a[i] != b[i]) return '/' + QString::number(i) + first_difference(a[i], b[i]);
    }
    if (a.isObject() && b.isObject()) {
        for (const QString& key : a.toObject().keys())
            if (a[key] != b[key]) return '/' + key + first_difference(a[key], b[key]);
    }
    // Also reached when the types differ, or when only b has a further key, since the loop above
    // goes through the keys of a; both values are then printed whole, up to the cut.
    return ": " + QJsonDocument(QJsonArray{a, b}).toJson(QJsonDocument::Compact).left(400);
}

} // namespace

Figures figures_of(const QJsonObject& dump) {
    Figures figures;
    for (const QString kind : {"texts", "charts", "lists", "document"}) {
        const QJsonObject members = dump[kind].toObject();
        for (const QString& name : members.keys()) {
            QJsonValue figure = members[name];
            if (kind == "charts") {
                QJsonObject chart = figure.toObject();
                chart.remove("palette");
                figure = chart;
            }
            figures[kind + '/' + name] = figure;
        }
    }
    figures.remove("document/updated");
    return figures;
}

Figures figures_of(const QWidget& sheet) {
    return figures_of(QJsonDocument::fromJson(dump_of(sheet, 0, 0).toUtf8()).object());
}

QStringList shown_figures(const Figures& figures) {
    // A missing member counts as empty too, because an undefined value converts to an empty array.
    const auto is_empty = [](const QJsonValue& figure) {
        return figure.isString() ? figure.toString().isEmpty() : figure.toArray().isEmpty();
    };
    QStringList shown;
    for (const auto& [name, figure] : figures.asKeyValueRange()) {
        const bool blank = name.startsWith("charts/")
                               ? is_empty(figure["labels"]) && is_empty(figure["series"]) && is_empty(figure["percent"])
                               : !name.startsWith("document/") && is_empty(figure);
        if (!blank) shown << name;
    }
    return shown;
}

QStringList differences(const Figures& a, const Figures& b) {
    // Names come from both maps, so a figure that only one of them has is compared with a null
    // value and reported.
    QStringList names = a.keys() + b.keys(), lines;
    names.removeDuplicates();
    for (const QString& name : names)
        if (a[name] != b[name]) lines << name + first_difference(a[name], b[name]);
    return lines;
}

} // namespace dashboard
