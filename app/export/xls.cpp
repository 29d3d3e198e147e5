/*
 * Encodes a table as an Excel 97 (BIFF8) workbook: a run of records, each with a type, a size and
 * a body. worksheet() has to run before globals(), although its bytes come later in the stream,
 * because writing the cells is what fills SharedTexts, and globals() writes those texts out.
 * compound_file() then wraps the stream.
 */
#include "app/export/xls.h"

#include "app/export/compound_file.h"

#include <QFont>
#include <QHash>
#include <QtEndian>

#include <bit>
#include <stdexcept>
#include <utility>

namespace dashboard::xls {
namespace {

constexpr qsizetype max_rows = 65'536;
constexpr qsizetype max_columns = 256;
constexpr qsizetype max_text_length = 32'767;
// Limits the body alone, without the four bytes of type and size that record() puts before it.
constexpr qsizetype max_record_size = 8'224;

enum class Record : quint16 {
    bof = 0x0809,
    eof = 0x000A,
    code_page = 0x0042,
    window1 = 0x003D,
    font = 0x0031,
    xf = 0x00E0,
    style = 0x0293,
    bound_sheet = 0x0085,
    sst = 0x00FC,
    continuation = 0x003C,
    col_info = 0x007D,
    dimensions = 0x0200,
    number = 0x0203,
    label_sst = 0x00FD,
    window2 = 0x023E,
    pane = 0x0041,
};

/// Indices of the cell formats. Excel expects its fifteen style formats before them.
enum Format { general_format = 15, text_format, percent_format, heading_format };

template <typename Field>
QByteArray little_endian(qint64 value) {
    const Field bytes = qToLittleEndian(Field(value));
    return {reinterpret_cast<const char*>(&bytes), sizeof bytes};
}

constexpr auto u8 = little_endian<quint8>;
constexpr auto u16 = little_endian<quint16>;
constexpr auto u32 = little_endian<quint32>;

QByteArray f64(double value) {
    return little_endian<quint64>(std::bit_cast<qint64>(value));
}

/// A flag that says "two bytes a character", and the characters.
QByteArray characters(QStringView text) {
    QByteArray bytes = u8(1);
    for (const QChar unit : text) bytes += u16(unit.unicode());
    return bytes;
}

// The length has one byte, so this suits texts of up to 255 UTF-16 units. "Sheet1" takes 1 + 1 +
// 12 = 14 bytes.
QByteArray short_text(const QString& text) {
    return u8(text.size()) + characters(text);
}

// Does not split a long body; SharedTexts::records() does that for the one body here that grows
// with the texts.
QByteArray record(Record type, const QByteArray& body = {}) {
    return u16(quint16(type)) + u16(body.size()) + body;
}

void require_at_most(qsizetype limit, qsizetype count, const QString& refusal) {
    if (count > limit) throw std::runtime_error(refusal.arg(limit).toStdString());
}

/// The texts of all cells, each once; a cell holds an index.
class SharedTexts {
public:
    // Must be called once for each text cell written, since the table's header states the number
    // of uses beside the number of different texts. Cells A, B, A get 0, 1, 0 and leave 3 uses of
    // 2 texts.
    qsizetype index_of(const QString& text) {
        require_at_most(max_text_length, text.size(), "Excel文件的一个单元格最多容纳%1个字符。");
        ++uses_;
        if (!indices_.contains(text)) {
            indices_.insert(text, texts_.size());
            texts_ << text;
        }
        return indices_.value(text);
    }

    /// A text may run on into the next record, but its length stays with its first character, and no character is cut.
    QByteArray records() const {
        constexpr qsizetype room_to_begin = 7; // length, flag and a surrogate pair
        QByteArray done, body = u32(uses_) + u32(texts_.size());
        const auto end_record = [&] {
            // Only the first record has the type of the table. Emptying `body` here starts the
            // next record afresh.
            done += record(done.isEmpty() ? Record::sst : Record::continuation, std::exchange(body, {}));
        };
        for (QStringView text : texts_) {
            if (max_record_size - body.size() < room_to_begin) end_record();
            body += u16(text.size());
            // end_record() runs between the pieces of a text but not after the last, so the next
            // text can share the record. Each piece gets its own flag from characters(), as the
            // format demands after a break.
            for (;; end_record()) {
                // One byte goes to the flag and two to each character. A first text of 5,000
                // characters starts after 8 + 2 bytes, so (8,224 − 10 − 1) / 2 = 4,106 fit and 894
                // go into the next record.
                qsizetype fitting = std::min(text.size(), (max_record_size - body.size() - 1) / 2);
                // If the next record would start with a low surrogate, its other half is held back
                // too. The room required above means that at least one character still fits.
                if (fitting < text.size() && text[fitting].isLowSurrogate()) --fitting;
                body += characters(text.first(fitting));
                text = text.sliced(fitting);
                if (text.isEmpty()) break;
            }
        }
        // Runs even without any text, which gives a table with two zero counts.
        end_record();
        return done;
    }

private:
    QStringList texts_;
    QHash<QString, qsizetype> indices_;
    qsizetype uses_ = 0;
};

QByteArray beginning_of(int substream) {
    constexpr int biff8 = 0x0600, excel_97_build = 0x0DBB, excel_97_year = 1996;
    return record(Record::bof,
                  u16(biff8) + u16(substream) + u16(excel_97_build) + u16(excel_97_year) + u32(0) + u32(6));
}

QByteArray font(QFont::Weight weight) {
    // A twip is a twentieth of a point, so this is a 10-point font.
    constexpr int twips = 200, automatic_colour = 0x7FFF, chinese = 134;
    return record(Record::font, u16(twips) + u16(0) + u16(automatic_colour) + u16(weight) + u32(0) + u8(chinese) +
                                    u8(0) + short_text("宋体"));
}

QByteArray formats() {
    // Fonts 0 to 3 are the normal one, and there is no font 4.
    constexpr int normal = 0, bold = 5;
    constexpr int general = 0, whole_percent = 9, as_text = 49; // built-in number formats
    constexpr int is_style = 0xFFF5, is_cell = 0x0001;
    constexpr int by_type = 0x10, centred = 0x12; // both in the middle of the row
    const auto xf = [](int font, int number_format, int kind, int alignment) {
        constexpr int own_attributes = 0xFC, default_colours = 0x20C0;
        return record(Record::xf, u16(font) + u16(number_format) + u16(kind) + u8(alignment) + u16(0) +
                                      u8(kind == is_cell ? own_attributes : 0) + u32(0) + u32(0) +
                                      u16(default_colours));
    };
    constexpr int built_in = 0x8000, normal_style = 0xFF00;
    // Cells refer to these formats by position: fifteen style formats fill 0 to 14, then come the
    // four cell formats in the order of the enumerators of Format. A change to one order needs the
    // same change to the other.
    return font(QFont::Normal).repeated(4) + font(QFont::Bold) +
           xf(normal, general, is_style, by_type).repeated(general_format) + xf(normal, general, is_cell, by_type) +
           xf(normal, as_text, is_cell, by_type) + xf(normal, whole_percent, is_cell, by_type) +
           xf(bold, as_text, is_cell, centred) + record(Record::style, u16(built_in) + u16(normal_style));
}

/// What precedes the worksheet, and tells where it begins.
QByteArray globals(const SharedTexts& texts) {
    constexpr int workbook = 0x0005, utf16 = 1200;
    constexpr int width = 24'000, height = 12'000, scroll_bars_and_tabs = 0x38, tab_bar_permille = 600;
    const QByteArray head = beginning_of(workbook) + record(Record::code_page, u16(utf16)) +
                            record(Record::window1, u32(0) + u16(width) + u16(height) + u16(scroll_bars_and_tabs) +
                                                        u32(0) + u16(1) + u16(tab_bar_permille)) +
                            formats();
    const QByteArray tail = texts.records() + record(Record::eof);
    const auto sheet_at = [](qsizetype offset) {
        return record(Record::bound_sheet, u32(offset) + u16(0) + short_text("Sheet1"));
    };
    // The record states where the worksheet starts, yet itself lies before it. Its offset field
    // has a fixed width, so a trial record with 0 has the final size, 24 bytes. The worksheet must
    // follow these bytes directly for the offset to hold.
    return head + sheet_at(head.size() + sheet_at(0).size() + tail.size()) + tail;
}

QByteArray column_width(int column, int pixels) {
    constexpr int digit_pixels = 7, max_digits = 255;
    // Widths count in 256ths of a digit: 70 pixels are ten digits, or 2,560. The cap of 65,280
    // also keeps the value within 16 bits.
    const int width = std::min(pixels * 256 / digit_pixels, max_digits * 256);
    return record(Record::col_info, u16(column) + u16(column) + u16(width) + u16(general_format) + u32(0));
}

/// Keeps the headings in view.
QByteArray frozen_first_row() {
    constexpr int selected_and_frozen = 0x07BE, grid_colour = 64, lower_pane = 2;
    // The pane record splits off no column and one row, and the lower part begins at row 1, just
    // below the headings.
    return record(Record::window2, u16(selected_and_frozen) + u32(0) + u32(grid_colour) + u32(0) + u32(0)) +
           record(Record::pane, u16(0) + u16(1) + u16(1) + u16(0) + u16(lower_pane));
}

// Row 0 is the heading row, and its texts get the bold format. An empty cell yields no bytes at
// all, so it has no record in the sheet.
QByteArray cell_record(int row, int column, const Cell& cell, SharedTexts& texts) {
    const QByteArray place = u16(row) + u16(column);
    if (const auto* text = std::get_if<QString>(&cell))
        return record(Record::label_sst,
                      place + u16(row == 0 ? heading_format : text_format) + u32(texts.index_of(*text)));
    if (const auto* number = std::get_if<double>(&cell))
        return record(Record::number, place + u16(general_format) + f64(*number));
    if (const auto* share = std::get_if<Percentage>(&cell))
        return record(Record::number, place + u16(percent_format) + f64(share->percent / 100));
    return {};
}

QByteArray worksheet(const Table& table, SharedTexts& texts) {
    constexpr int sheet = 0x0010;
    const int rows = int(table.rows.size()), columns = int(table.headings.size());
    QByteArray bytes = beginning_of(sheet);
    for (int column = 0; column < columns; ++column) bytes += column_width(column, table.headings[column].width);
    // The bounds are one past the last row and column; ten rows of data and the headings give 11.
    bytes += record(Record::dimensions, u32(0) + u32(rows + 1) + u16(0) + u16(columns) + u16(0));
    for (int column = 0; column < columns; ++column)
        bytes += cell_record(0, column, table.headings[column].text, texts);
    // Data starts below the headings, hence `row + 1`. Each row is read up to the number of
    // headings, so it must have at least that many cells.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            bytes += cell_record(row + 1, column, table.rows[row][column], texts);
    return bytes + frozen_first_row() + record(Record::eof);
}

} // namespace

QByteArray workbook_file(const Table& table) {
    // The headings take one of the 65,536 rows. Checking here, before anything is written, keeps
    // the row and column numbers within their 16-bit fields.
    require_at_most(max_rows - 1, std::ssize(table.rows), "Excel文件最多容纳%1行数据。");
    require_at_most(max_columns, std::ssize(table.headings), "Excel文件最多容纳%1列数据。");
    SharedTexts texts;
    const QByteArray sheet = worksheet(table, texts);
    return compound_file("Workbook", globals(texts) + sheet);
}

} // namespace dashboard::xls
