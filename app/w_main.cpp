/*
 * Runs the main window, whose tabs each hold one page in a scroll area. A menu choice passes
 * through open_for_user(), which asks for a parent order where the entry requires one, and
 * open_page() then builds the page and replaces an open one with the same key. Themes spread from
 * set_theme() to the host, the open sheets and the tab bar; choose_theme() also stores the number,
 * which restore_theme() reads back.
 */
#include "app/w_main.h"

#include "app/parent_orders.h"
#include "boards/workorders/w_view_make_task_main.h"
#include "host/controls.h"
#include "host/sheet_ancestor.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/web/bridge.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace std::chrono_literals;

namespace dashboard {
namespace {

// The position, counted from 1, is the number that is stored, so reordering the names would change
// what a saved setting selects.
constexpr const char* theme_names[] = {"蓝色", "银色", "橄榄绿", "经典灰"};

/// The host's own, beside the table settings.
QString settings_file(const Host& host) {
    return resolve_path(host.gs_path, "settings.ini");
}

/// The window manager's frame is known only once the window is shown: the style's title bar and window border stand
/// in for it.
QMargins expected_frame(const QStyle& style) {
    const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, style.pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

} // namespace

// With a border of 4 and a title bar of 24, a 1366 x 768 screen leaves room for 1358 x 736: a
// preferred 1740 x 900 is then maximized, and restores to 1358 x 736. On 1920 x 1080 the room is
// 1912 x 1048, and the preferred size is kept.
WindowPlace place_on_screen(QSize preferred, QSize available, const QMargins& frame) {
    const QSize room = available.shrunkBy(frame);
    if (room.width() >= preferred.width() && room.height() >= preferred.height()) return {preferred, false};
    // Cut to the screen's size without the frame, the window would reach past the screen when restored, and take a
    // wide sheet's scroll bar with it.
    return {preferred.boundedTo(room), true};
}

w_main::w_main(Host& host, QString parent_order)
    : host_(host),
      parent_order_(std::move(parent_order)),
      u_tabstrip(new QTabWidget),
      w_tipsabc(new QLabel(this)),
      themes_(new QActionGroup(this)) {
    prepare_for_views(*this);
    setWindowTitle("ERP 看板");
    // The window manager places the window, and keeps it, frame and all, on the screen.
    const WindowPlace place = place_on_screen({1740, 900}, screen()->availableSize(), expected_frame(*style()));
    resize(place.size);
    if (place.maximized) setWindowState(Qt::WindowMaximized);
    add_menus();

    u_tabstrip->setDocumentMode(true);
    u_tabstrip->setTabsClosable(true);
    u_tabstrip->setMovable(true);
    connect(u_tabstrip, &QTabWidget::tabCloseRequested, this, &w_main::close_page);
    setCentralWidget(u_tabstrip);

    w_tipsabc->setStyleSheet("color: white; background: #1F3A5F; border-radius: 8px; padding: 16px 32px;");
    w_tipsabc->setFont(design_font("微软雅黑", 11));
    w_tipsabc->hide();

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &w_main::keep_alive);
    timer->start(10s);
    // Comes last, as it ticks an item made by add_menus() and styles the tab bar.
    set_theme(host.gi_theme);
}

void w_main::open_for_user(const CatalogEntry& entry) {
    if (entry.parent != CatalogEntry::Parent::required) return open(entry);
    // Nothing opens when the question yields no order.
    if (const auto parent_order = ask_parent_order(host_, this, shown_parent_order())) open_page(entry, *parent_order);
}

// A parent order given to the constructor spares the user the question that a menu choice would
// ask.
void w_main::open_first(const CatalogEntry& entry) {
    if (entry.parent == CatalogEntry::Parent::required && parent_order_.isEmpty()) return open_for_user(entry);
    open(entry);
}

void w_main::open_page(const CatalogEntry& entry, const QString& parent_order) {
    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setWidget(entry.create(host_, parent_order));
    auto* sheet = qobject_cast<u_sheet_ancestor_toolbar*>(page->widget());
    // The tag is read straight after creation, so create() must already have set it.
    const QString key = sheet ? sheet->tag : entry.title;

    int index = 0;
    while (index < u_tabstrip->count() && u_tabstrip->widget(index)->objectName() != key) ++index;
    // The new page takes the old one's position: with a match at tab 1 of 3, that tab goes and the
    // new one is inserted at 1. Without a match the index equals the count, and the page is
    // appended.
    if (index < u_tabstrip->count()) close_page(index);
    page->setObjectName(key);
    u_tabstrip->setCurrentIndex(u_tabstrip->insertTab(index, page, key));

    if (!sheet) return;
    // By now the page is in the tab strip and current, so lookups made while the sheet opens can
    // find it.
    sheet->ue_tabstrip_bck_color_changed(host_.theme_background());
    sheet->ue_open();
}

// Takes the first such board in tab order, even if another tab is in front, and otherwise the
// order given at the start.
QString w_main::shown_parent_order() const {
    for (int index = 0; index < u_tabstrip->count(); ++index)
        if (const auto* board = qobject_cast<const w_view_make_task_main*>(sheet_at(index)))
            return board->parent_order();
    return parent_order_;
}

std::optional<TabItem> w_main::of_find_item(const QString& key) const {
    for (int index = 0; index < u_tabstrip->count(); ++index)
        if (auto* sheet = sheet_at(index); sheet && sheet->tag == key) return TabItem{sheet};
    return std::nullopt;
}

void w_main::set_theme(int theme) {
    // Set before the calls below, which are handed the host and not the number.
    host_.gi_theme = theme;
    // Themes count from 1 and actions from 0; a number out of range gives null and ticks nothing.
    if (QAction* item = themes_->actions().value(theme - 1)) item->setChecked(true);
    note_theme_color(host_);
    for (int index = 0; index < u_tabstrip->count(); ++index)
        if (auto* sheet = sheet_at(index)) sheet->ue_tabstrip_bck_color_changed(host_.theme_background());

    set_background(*this, host_.gs_newcolor.toUInt());
    u_tabstrip->tabBar()->setDrawBase(false);
    u_tabstrip->tabBar()->setStyleSheet(R"(
        QTabBar::tab {
            color: #1F2937; padding: 7px 6px 7px 16px; margin: 2px 0 0 4px;
            border-top-left-radius: 6px; border-top-right-radius: 6px; background: rgba(255, 255, 255, 90);
        }
        QTabBar::tab:selected { background: white; })");
}

void w_main::restore_theme() {
    // QSettings would wait on a pipe for a writer.
    if (is_stream(settings_file(host_))) return;
    bool valid = false;
    const int theme = QSettings(settings_file(host_), QSettings::IniFormat).value("theme").toInt(&valid);
    // A missing, non-numeric or unknown value leaves the theme that the constructor set.
    if (valid && theme_of(theme)) set_theme(theme);
}

// The theme is applied before it is stored, so it holds for this run even when the file cannot be
// written.
void w_main::choose_theme(int theme) {
    set_theme(theme);
    const QString file = settings_file(host_);
    if (const auto failure = change_settings(file, [&](QSettings& stored) { stored.setValue("theme", theme); }))
        host_.f_showwarn(QString("主题保存失败！\n无法写入 %1：%2").arg(file, in_chinese(*failure)));
}

void w_main::keep_alive() {
    // Connecting to a server that has left a statement unanswered would freeze the window for the login's wait at every
    // tick; the next load that the user starts connects again.
    auto* sheet = sheet_at(u_tabstrip->currentIndex());
    if (!sheet || !host_.sqlca.answered()) return;
    sheet->ue_edit();
    // Asked again, because the answer may have changed during ue_edit().
    if (host_.sqlca.answered()) sheet->ue_delete();
}

void w_main::show_wait_tip(const QString& text) {
    w_tipsabc->setText(text);
    w_tipsabc->adjustSize();
    // Needs the size from adjustSize(). In a 1740 x 900 window a 200 x 60 tip moves to (770, 420),
    // from centres (869, 449) and (99, 29).
    w_tipsabc->move(rect().center() - w_tipsabc->rect().center());
    w_tipsabc->show();
    // The label was created before the central widget and would otherwise lie beneath it.
    w_tipsabc->raise();
    w_tipsabc->repaint(); // no events are handled until the work is done
}

void w_main::hide_wait_tip() {
    w_tipsabc->hide();
}

void w_main::add_menus() {
    // The platform's standard key for quitting is none under some keyboard schemes.
    menuBar()->addMenu("文件(&F)")->addAction("退出(&X)", QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
    QMenu* classic = menuBar()->addMenu("经典看板(&C)");
    QMenu* web = menuBar()->addMenu("网页看板(&W)");
    // Each action keeps a reference to its entry, so the entries that catalog() hands out must
    // outlive the menus.
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form == CatalogEntry::panel) continue;
        (entry.form == CatalogEntry::web ? web : classic)->addAction(entry.title, this, [this, &entry] {
            open_for_user(entry);
        });
    }

    QMenu* themes = menuBar()->addMenu("主题(&T)");
    // The capture is evaluated as each item is made, so the items hold 1, 2, 3 and 4, in step with
    // the lookup in set_theme().
    for (int number = 1; const char* name : theme_names)
        themes_->addAction(themes->addAction(name, this, [this, theme = number++] { choose_theme(theme); }))
            ->setCheckable(true);
}

void w_main::close_page(int index) {
    QWidget* page = u_tabstrip->widget(index);
    u_tabstrip->removeTab(index);
    // removeTab() does not delete the page. Deletion waits for the event loop, so code of the page
    // that is still running is not cut off.
    page->deleteLater();
}

// Null for an index without a page, such as the -1 of an empty tab strip, and for a page that is
// no sheet. The cast relies on open_page() wrapping each page in a QScrollArea.
u_sheet_ancestor_toolbar* w_main::sheet_at(int index) const {
    const auto* page = static_cast<QScrollArea*>(u_tabstrip->widget(index));
    return page ? qobject_cast<u_sheet_ancestor_toolbar*>(page->widget()) : nullptr;
}

} // namespace dashboard
