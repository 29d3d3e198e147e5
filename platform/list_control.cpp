/*
 * Shows the rows of a data object in a table, with an optional title and heading band above it.
 * One model feeds both the table and the delegate that paints progress cells, so they agree on
 * what a cell holds. A retrieval fills a store of its own and then hands it to the model, and a
 * colour change rebuilds the whole style sheet.
 */
#include "platform/list_control.h"

#include "platform/look.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace dashboard {
namespace {

constexpr int row_height = 24;

/// Draws a progress cell as a bar with its percentage at the right.
class ProgressDelegate : public QStyledItemDelegate {
public:
    // The model is also the parent: the view does not own its delegate, and `model_` stays valid
    // as long as the delegate lives.
    explicit ProgressDelegate(ListModel* model) : QStyledItemDelegate(model), model_(*model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Background, selection and text come first, and the bar goes over them.
        QStyledItemDelegate::paint(painter, option, index);
        const auto bar = model_.progress(index);
        if (!bar) return;

        constexpr qreal margin = 6, thickness = 8;
        // A cell 120 wide with 22 for the text leaves 120 - 22 - 15 = 83 for the track.
        const qreal length = option.rect.width() - option.fontMetrics.horizontalAdvance("99%") - 2.5 * margin;
        // A column too narrow for the round ends shows the percentage alone. This also keeps the
        // lower bound of the clamp below its upper one.
        if (length < thickness) return;
        QRectF track(option.rect.left() + margin, QRectF(option.rect).center().y() - thickness / 2, length, thickness);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xE3, 0xE8, 0xEF));
        painter->drawRoundedRect(track, thickness / 2, thickness / 2);
        // On a track of 80, 25 percent fills 20; 0 still shows a stub of 4, and 130 stops at 80.
        track.setWidth(std::clamp(length * bar->percent / 100, thickness / 2, length));
        painter->setBrush(bar->color);
        painter->drawRoundedRect(track, thickness / 2, thickness / 2);
        painter->restore();
    }

protected:
    // The base paint() calls this, so the text moves right and leaves the left of the cell to the
    // bar.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (model_.progress(index)) option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    const ListModel& model_;
};

} // namespace

ListControl::ListControl(const DataObject& data_object, QWidget* parent)
    : QFrame(parent), model_(new ListModel(data_object, this)), title_(new QLabel), view_(new QTableView) {
    // Markup in a title is shown as typed.
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(design_font("微软雅黑", 10, QFont::Bold));
    title_->hide();

    view_->setModel(model_);
    view_->setItemDelegate(new ProgressDelegate(model_));
    view_->setFont(design_font("Arial", 9));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    // Tab leaves the table instead of going from cell to cell.
    view_->setTabKeyNavigation(false);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // set_heading() relies on this: the scroll bar's value is then an offset in pixels.
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setMinimumSectionSize(row_height);
    view_->verticalHeader()->setDefaultSectionSize(row_height);
    view_->horizontalHeader()->setFont(design_font("微软雅黑", 9));
    view_->horizontalHeader()->setHighlightSections(false);
    // Must follow setModel(), before which the header has no sections to size.
    for (int section = 0; section < model_->columnCount(); ++section)
        view_->setColumnWidth(section, pixels_across(model_->field(section).width));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(view_);
    setFocusProxy(view_);
    restyle();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) { emit rbuttondown(mapToGlobal(at)); });
}

// The current rows stay in view until the new ones are complete, and also if the retrieval throws.
int ListControl::Retrieve(Transaction& sqlca, const QStringList& arguments) {
    datastore retrieved{rows().data_object()};
    retrieved.Retrieve(sqlca, arguments);
    model_->set_rows(std::move(retrieved));
    return rows().RowCount();
}

void ListControl::set_title(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
}

// The band takes ownership of `heading` and clips it. It stands directly above the table, below
// any band added earlier.
void ListControl::set_heading(QWidget* heading, int height) {
    auto* band = new QWidget;
    band->setFixedHeight(height);
    heading->setParent(band);
    heading->resize(2 * view_->horizontalHeader()->length(), height); // to spare for wider columns and windows
    // Keeps the heading over its columns: scrolled by 150, it stands at -150.
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, heading, [=](int x) { heading->move(-x, 0); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(view_), band);
}

void ListControl::set_line_color(const QColor& color) {
    line_color_ = color;
    restyle();
}

void ListControl::set_header_color(const QColor& color) {
    header_color_ = color;
    restyle();
}

void ListControl::restyle() {
    // A type selector writes the namespace's "::" as "--". %1 is the line colour and %2 the
    // header's, each used more than once.
    setStyleSheet(QString(R"(
        dashboard--ListControl { background: white; border: 1px solid #D5DDE8; }
        QLabel { color: #1F3A5F; padding: 6px 4px; }
        QTableView {
            color: #1F2937; background: white; alternate-background-color: #F5FBFE; gridline-color: %1;
            selection-color: #1F2937; selection-background-color: #CFE4FA; outline: none;
        }
        QHeaderView { background: %2; }
        QHeaderView::section {
            color: #3B4A5E; background: %2; padding: 4px 0;
            border: none; border-right: 1px solid %1; border-bottom: 1px solid %1;
        })")
                      .arg(line_color_.name(), header_color_.name()));
}

} // namespace dashboard
