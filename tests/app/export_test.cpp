/*
 * Exports lists to Excel files and reads them back with FreeXL, a reader independent of the code
 * that writes them. Most tests fill a ListControl, export it through the host and compare the
 * cells read with the expected rows. An export that is refused leaves the earlier file in place,
 * so the same round trip also shows that nothing was overwritten.
 */
#include "app/export/dw2excel.h"
#include "app/export/xls.h"
#include "boards/sales/w_view_sale.h"
#include "tests/support/files.h"
#include "tests/support/test_host.h"

#include <QTableView>

#include <freexl.h>
#include <gmock/gmock.h>

namespace dashboard {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Value value_of(const FreeXL_CellValue& cell) {
    switch (cell.type) {
        case FREEXL_CELL_NULL: return {};
        case FREEXL_CELL_INT: return cell.value.int_value;
        case FREEXL_CELL_DOUBLE: return Decimal::from_double(cell.value.double_value);
        // FreeXL gives texts, shared strings, dates and times alike as text_value.
        default: return cell.value.text_value;
    }
}

/// The cells of a file, as another program reads them.
Rows read_workbook(const QString& path) {
    const void* book = nullptr;
    // An ASSERT cannot stand in a function that returns a value, so a failure here does not end
    // the reading.
    EXPECT_EQ(freexl_open(path.toUtf8(), &book), FREEXL_OK);
    unsigned version = 0, rows = 0;
    unsigned short columns = 0;
    freexl_get_info(book, FREEXL_BIFF_VERSION, &version);
    EXPECT_EQ(version, FREEXL_BIFF_VER_8);
    // FreeXL answers about the sheet that is selected, so this comes before the dimensions and the
    // cells.
    freexl_select_active_worksheet(book, 0);
    freexl_worksheet_dimensions(book, &rows, &columns);
    Rows cells(rows);
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            freexl_get_cell_value(book, row, column, &cell);
            cells[row].push_back(value_of(cell));
        }
    }
    freexl_close(book);
    return cells;
}

// Sends exports to the real exporter, which is given this host in turn and reports its warnings to
// it.
struct ExportingHost : TestHost {
    void of_settipswindow(const QString& window, const QString& text) override { excel.of_settipswindow(window, text); }
    void of_dw2excel(const ListControl& list, const QString& path) override { excel.of_dw2excel(list, path); }

    n_cst_dw2excel excel{*this};
};

// The row number is a field without a data column, so inserted rows start with the name.
const DataObject d_stock{
    .columns = {{"name", Column::text, "名称"}, {"qty", Column::number, "数量"}, {"done", Column::text, "进度"}},
    .fields = {{"No.", 160, Field::row_number}, {"name", 800}, {"qty", 400}, {"done", 400, Field::progress}}};

class Export : public testing::Test {
protected:
    // Reads whatever lies at the path afterwards: after a refused export, that is the previous
    // file.
    Rows exported() {
        host.of_dw2excel(list, path);
        return read_workbook(path);
    }
    void fill(int rows, const std::function<QString(int)>& name) {
        datastore store(d_stock);
        for (int row = 0; row < rows; ++row) store.InsertRow({name(row)});
        list.model().set_rows(store);
    }

    ExportingHost host;
    ListControl list{d_stock, nullptr};
    const QString path = host.folder.filePath("库存.xls");
};

TEST_F(Export, KeepsEachKindOfCell) {
    // The mask affects the display alone: the file gets 1234567.125 with its decimals, while the
    // lookup's text replaces S1. A progress of 45 becomes 0.45, and an empty one an empty cell.
    // "=1+1" and "007" must stay texts, neither calculated nor stripped of zeros.
    list.model().set_mask({"qty"}, "#,##0");
    list.model().set_lookup("name", {{"S1", "永盛五金"}});
    list.model().InsertRow({"S1", 1234567.125_dec, "progress{45:#0A93E7:RGB(255,255,255)}"});
    list.model().InsertRow({"=1+1", -3, ""});
    list.model().InsertRow({"007", {}, "0"});

    EXPECT_EQ(exported(), (Rows{{"No.", "名称", "数量", "进度"},
                                {1, "永盛五金", 1234567.125_dec, 0.45_dec},
                                {2, "=1+1", -3, {}},
                                {3, "007", {}, 0}}));
    EXPECT_THAT(host.warnings, ElementsAre());
    EXPECT_FALSE(host.waiting);
}

TEST_F(Export, LeavesOutHiddenColumns) {
    // Column 0 is the row number, so this hides the name.
    list.view().hideColumn(1);
    EXPECT_EQ(exported(), (Rows{{"No.", "数量", "进度"}}));
}

TEST_F(Export, KeepsTextsThatCrossTheEndOfARecord) {
    const auto name = [](int row) {
        // The repeated text takes four UTF-16 units, as its last character is a surrogate pair.
        // Row 700 thus needs over 12,000 bytes, more than the 8224 of one BIFF record, and the
        // varying lengths elsewhere shift where a record ends.
        return QString::number(row) + QString("电机𠮷").repeated(row == 700 ? 1500 : row % 9);
    };
    fill(3000, name);
    const Rows cells = exported();
    ASSERT_EQ(cells.size(), 3001);
    for (int row = 0; row < 3000; ++row) ASSERT_EQ(cells[row + 1][1], Value(name(row))) << row;
}

TEST_F(Export, RefusesWhatDoesNotFitAndKeepsTheOldFile) {
    // With the heading this makes 65,536 rows, the most that a sheet of this format holds.
    fill(65'535, [](int) { return "轴承"; });
    const Rows full = exported();
    ASSERT_EQ(full.size(), 65'536);

    list.model().InsertRow({});
    EXPECT_TRUE(exported() == full);
    fill(1, [](int) { return QString(32'768, 'x'); });
    EXPECT_TRUE(exported() == full);
    EXPECT_THAT(host.warnings, ElementsAre("导出失败！Excel文件最多容纳65535行数据。",
                                           "导出失败！Excel文件的一个单元格最多容纳32767个字符。"));
    // One column more than the 256 of the format; at this level the refusal is an exception, not a
    // warning.
    EXPECT_THROW(xls::workbook_file({.headings = std::vector<xls::Heading>(257)}), std::runtime_error);
}

TEST_F(Export, WarnsOfAFileThatCannotBeWritten) {
    host.of_dw2excel(list, host.folder.filePath("missing/库存.xls"));
    EXPECT_THAT(host.warnings.join('\n').toStdString(), HasSubstr("missing/库存.xls"));
    EXPECT_FALSE(host.waiting);

    // Where the disk is full, the earlier file stays whole, and the warning says why.
    exported();
    const QByteArray earlier = content_of(path);
    fill(3, [](int row) { return QString::number(row); });
    {
        // The block lifts the limit before the file is checked. The limit is on the size of a
        // file, hence the reason expected below.
        const FullDisk disk(1000);
        host.of_dw2excel(list, path);
    }
    EXPECT_THAT(host.warnings.last().toStdString(), HasSubstr("：文件过大"));
    EXPECT_EQ(content_of(path), earlier);
}

TEST_F(Export, WritesTheOpenOrdersOfTheSalesSheet) {
    // Of 10 ordered, 2.5 are delivered, which leaves 7.5 open; 4 of 10 made give a progress of
    // 0.4.
    host.run(R"(
        insert into main (num, type, flag, finish, mdate, customer) values ('O1', 'order', '1', '0', '2024-03-05', '宏达');
        insert into main_product (num, p_id, p_qty, p_outed, p_endqty) values ('O1', 'A', 10, 2.5, 0);
        insert into make_task (num, orderid, p_id) values ('M1', 'O1', 'A');
        insert into make_task_workstage (num, p_qty, p_yjgqty) values ('M1', 10, 4))");
    // ue_export() takes no path, so the host must have its answer ready beforehand.
    host.save_file = path;
    host.open<w_view_sale>()->ue_export();

    const Rows cells = read_workbook(path);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].size(), 20);
    EXPECT_THAT(cells[1], testing::IsSupersetOf(Row{"O1", "宏达", "2024-03-05", 7.5_dec, 0.4_dec}));
}

} // namespace
} // namespace dashboard
