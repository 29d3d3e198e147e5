#pragma once

#include <QString>

#include <variant>
#include <vector>

/// Excel 97-2003 workbooks (BIFF8) of one worksheet.
namespace dashboard::xls {

struct Percentage {
    double percent;
};

/// A text stays a text whatever it looks like: no formula is ever written.
using Cell = std::variant<std::monostate, QString, double, Percentage>;

struct Heading {
    QString text;
    int width; ///< Of its column, in pixels.
};

struct Table {
    std::vector<Heading> headings;
    std::vector<std::vector<Cell>> rows; ///< Each has one cell for each heading.
};

/// The bytes of an .xls file. Throws std::runtime_error, worded for the user, when the table does not fit the format.
QByteArray workbook_file(const Table& table);

} // namespace dashboard::xls
