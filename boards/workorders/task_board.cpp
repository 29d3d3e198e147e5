/*
 * Draws work orders with a progress picture for each stage. show_with_stages() reads the stages,
 * has picture_of() render each distinct share once, writes one file per stage, and stores the
 * stage index and name in the row, from which TaskDelegate finds the file again when painting.
 * retrieve() feeds it a new list, uf_setdata() the one kept in orders_. The modelReset connection
 * keeps orders_ equal to the list, and show_failure() decides whether it outlives an error.
 */
#include "boards/workorders/task_board.h"

#include "boards/workorders/task_delegate.h"
#include "boards/workorders/templates.h"
#include "boards/workorders/w_dashpanel_date_make_task.h"
#include "host/stage_pictures.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QBuffer>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace dashboard {
namespace {

struct Stage {
    Text name;
    Decimal share; ///< To two places; 1 when the stage is finished.
};

/// Processed, scrapped and closed pieces are all done, and so is a stage without a planned quantity.
Decimal finished_share(const datastore& stages, int row) {
    const auto quantity = [&](const char* column) { return stages.GetItem(row, column).or_zero(); };
    const Decimal planned = quantity("p_qty");
    const Decimal done = quantity("p_yjgqty") + quantity("p_badqty") + quantity("p_endqty");
    // Of 100 planned pieces, 30 processed, 5 scrapped and 2 closed give 0.37. With nothing planned
    // the division is not reached and the share is 1.
    return planned > 0 && done < planned ? (done / planned).round(2) : 1;
}

/// The first ten stages of each listed work order, by its number.
QHash<QString, std::vector<Stage>> read_stages(Transaction& sqlca, const datastore& orders) {
    QStringList numbers;
    for (int row = 0; row < orders.RowCount(); ++row)
        if (const Text number = orders.GetItemString(row, "num")) numbers << *number;

    datastore dw_2{d_make_task_workstage};
    dw_2.Retrieve(sqlca, numbers);
    QHash<QString, std::vector<Stage>> stages;
    for (int row = 0; row < dw_2.RowCount(); ++row) {
        auto& of_order = stages[dw_2.GetItem(row, "num").or_empty()];
        // The place of a stage in the result becomes its number on the board, so the order of
        // these rows matters.
        if (of_order.size() < max_stages)
            of_order.push_back({dw_2.GetItemString(row, "workstage"), finished_share(dw_2, row)});
    }
    return stages;
}

/// Says over a list, below its header, why it is empty. It lets the list's clicks through.
class ListNote : public QLabel {
public:
    ListNote(QTableView& list, const QString& text) : QLabel(text, &list) {
        setObjectName("no_data");
        setAlignment(Qt::AlignCenter);
        setFont(design_font("微软雅黑", 16)); // in the scale of the board's large rows, not of a chart
        setStyleSheet("color: #6B778C");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        // A child of the viewport would be scrolled away with the columns.
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* viewport, QEvent* event) override {
        // The note and the viewport have the same parent, so the viewport's geometry can be taken
        // as it is; it leaves out the header.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            setGeometry(static_cast<QWidget*>(viewport)->geometry());
        return false;
    }
};

void style_as_board(QTableView& view) {
    view.setShowGrid(false);
    view.setAlternatingRowColors(false);
    view.verticalHeader()->setDefaultSectionSize(pixels_down(380));
    view.horizontalHeader()->setFont(design_font("Arial", 18));
    view.horizontalHeader()->setFixedHeight(pixels_down(144));
    view.setStyleSheet("QHeaderView::section { border-right: none; padding: 0; }");
}

} // namespace

TaskBoard::TaskBoard(Host& host, QString tag, const DataObject& data_object, SettingsItem settings_item,
                     ListReader reader, QWidget* parent)
    : ClassicSheet(host, std::move(tag), {4178, 2736}, parent),
      dw_1(new vo_datawindow(host, data_object, this)),
      uo_1(new uo_chart_2(host.g_chart_parm, host.gs_path, this)),
      delegate_(new TaskDelegate(host, &dw_1->model())),
      failure_note_(new ListNote(dw_1->view(), "数据加载失败")),
      reader_(reader),
      orders_(data_object) {
    uo_1->setObjectName("uo_1");
    uo_1->resize(TaskDelegate::picture_size);
    uo_1->hide(); // it draws into memory
    uo_1->ii_space = 1;
    uo_1->is_unit = {"%"};

    dw_1->setObjectName("dw_1");
    dw_1->setGeometry(Box{18, 24, 4133, 2684}.pixels());
    dw_1->view().setItemDelegate(delegate_);
    style_as_board(dw_1->view());
    dw_1->model().set_mask({"p_qty"}, host.gs_qtynum);
    host.dsendmessage(*dw_1, Host::set_line_color, 1, host.gl_dwlinecolor);
    host.of_apply_customization_user(*dw_1, "管理员");
    inv_resize.of_register(dw_1, 0, 0, 100, 100);
    // Every reset of the list copies its rows into orders_, one that empties it too;
    // show_failure() has to allow for that.
    connect(&dw_1->model(), &ListModel::modelReset, this, [this] { orders_ = dw_1->rows(); });
    connect(dw_1, &ListControl::rbuttondown, this, [=, this](QPoint at) { show_refresh_menu(at, settings_item); });
}

void TaskBoard::ue_config() {
    if (ask_settings() == "OK") load([this] { uf_setdata(); });
}

bool TaskBoard::retrieve(const QStringList& arguments) {
    return load([&] {
        datastore orders{dw_1->rows().data_object()};
        orders.Retrieve(host.sqlca, arguments);
        show_with_stages(std::move(orders));
    });
}

void TaskBoard::show_failure() {
    // The rows are taken out first, because emptying the list would overwrite orders_ through
    // modelReset. They are put back only for a list read by its opener; otherwise orders_ holds
    // nothing and uf_setdata() draws nothing until the list has been retrieved again.
    std::optional<datastore> listed = std::move(orders_);
    ClassicSheet::show_failure();
    orders_ = reader_ == ListReader::opener ? std::move(listed) : std::nullopt;
    failure_note_->show();
}

QString TaskBoard::ask_settings() {
    return w_dashpanel_date_make_task(host, this).respond();
}

// Takes the list by value: uf_setdata() passes *orders_, and set_rows() at the end assigns orders_
// anew through modelReset.
void TaskBoard::show_with_stages(datastore orders) {
    use_palette(8);
    if (orders.RowCount() == 0) {
        dw_1->model().set_rows(std::move(orders));
        return failure_note_->hide();
    }

    const WaitTip tip(host, "数据加载中...");
    const auto stages = read_stages(host.sqlca, orders);
    // Share 1 is entered beforehand with the tick, so picture_of() never renders a ring for it. An
    // unreadable file gives empty contents.
    Pictures drawn{{1, read_file(resolve_path(host.gs_path, "chart\\ok.jpg")).value_or(QByteArray())}};
    QSet<QString> outdated;
    QString failure;
    for (int row = 0; row < orders.RowCount(); ++row) {
        const Text number = orders.GetItemString(row, "num");
        if (!number) continue;
        int index = 0;
        for (const Stage& stage : stages.value(*number)) {
            // Stage 2 of order A7 is looked up as "A72". TaskDelegate builds the same key from the
            // num and index columns, so both must change together.
            const QString file = f_getpic_maketask(host, *number + QString::number(++index));
            if (const auto reason = write_stage_picture(file, picture_of(stage.share, drawn))) {
                // The file on disk may still show earlier progress, so the delegate is told not to
                // paint it. Only the first reason is kept for the warning.
                outdated << file;
                if (failure.isEmpty()) failure = QString("无法写入 %1：%2").arg(file, in_chinese(*reason));
            }
            orders.SetItem(row, stage_index_column(index), index);
            orders.SetItem(row, stage_name_column(index), stage.name);
        }
    }
    // The files have been rewritten under their old names, so the cached pictures must go before
    // the rows are shown again.
    delegate_->reload_pictures(std::move(outdated));
    dw_1->model().set_rows(std::move(orders));
    failure_note_->hide();
    // The figures stand; only the pictures of those stages are missing.
    if (!failure.isEmpty()) warn_after_load("工序图片保存失败！\n" + failure);
}

const QByteArray& TaskBoard::picture_of(Decimal share, Pictures& drawn) {
    if (share < 1) uo_1->uf_setdata(std::vector{share.to_double()}, QStringList{"一"});
    // Forty stages at 0.5 cost one rendering: try_emplace() adds an entry only for a share not met
    // before.
    const auto [picture, is_new] = drawn.try_emplace(share);
    if (is_new) {
        uf_refresh2(*uo_1);
        // The buffer writes straight into the map entry. A std::map does not move its entries, so
        // the returned reference lasts as long as `drawn`.
        QBuffer file(&picture->second);
        uo_1->to_image(TaskDelegate::picture_size).save(&file, "JPEG", 95);
    }
    return picture->second;
}

} // namespace dashboard
