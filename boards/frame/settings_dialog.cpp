/*
 * Carries the common part of the settings dialogs: reading the user's row, showing it, and saving
 * what was chosen. A derived constructor must call add_default_page, because ue_open and save both
 * use rb_1, and add_period before it relies on the period helpers. ue_open keeps the stored
 * default page in ls_defaultpage and the reason for a failed read in unread_; save depends on
 * both.
 */
#include "boards/frame/settings_dialog.h"

#include "platform/text.h"

#include <QLabel>
#include <QRadioButton>

namespace dashboard {

SettingsDialog::SettingsDialog(Host& host, QString page_key, SettingsColumns columns, QSize design_size,
                               QWidget* parent)
    : w_windows_ancestor(host, "看板参数设置", design_size, parent),
      page_key_(std::move(page_key)),
      columns_(columns) {}

void SettingsDialog::add_period(Box label, Box list, const QStringList& names) {
    add<QLabel>("st_1", label, "数据时间段：");
    ddlb_1 = add<uo_xpddlb>("ddlb_1", list, names);
}

void SettingsDialog::add_default_page(Box box) {
    rb_1 = add<QRadioButton>("rb_1", box, "当前看板设为默认首页");
    // Alone in its window, Qt would let a second click clear it.
    connect(rb_1, &QRadioButton::clicked, rb_1, [this] { rb_1->setChecked(true); });
}

void SettingsDialog::add_buttons(Box ok, Box cancel, const char* cancel_name) {
    auto* ok_button = add<uo_xpbutton>("cb_4", ok, host, "确定", "ico\\ok.ico");
    auto* cancel_button = add<uo_xpbutton>(cancel_name, cancel, host, "取消", "ico\\close.ico");
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, &SettingsDialog::save);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::show_period(const Text& stored, const QString& if_none) {
    // A missing period is shown as the caller's default; chosen_period applies the same rule on
    // the way back.
    ddlb_1->SelectItem(f_isnull(stored) ? if_none : *stored);
}

QString SettingsDialog::chosen_period(const QString& if_none) const {
    return f_isnull(ddlb_1->text()) ? if_none : ddlb_1->text();
}

void SettingsDialog::ue_open() {
    std::optional<Settings> stored;
    try {
        // The file that the save will write, or the reason why there is none.
        host.sqlca.follow_file(Transaction::Unconnected::connected);
        stored = read_settings(host.sqlca, host.gs_cuserid, {columns_, SettingsColumns::default_page});
    } catch (const std::runtime_error& error) {
        // What the controls show then is not the user's.
        unread_ = in_chinese(error.what());
        // The dialog still opens after this warning, with default values, but unread_ keeps save
        // from writing them.
        host.f_showwarn("数据加载失败！\n" + *unread_);
    }
    // Without a row, ls_defaultpage keeps its value and the controls are filled from an empty
    // Settings.
    if (stored) ls_defaultpage = stored->defaultpage;
    rb_1->setChecked(ls_defaultpage == page_key_);
    show_settings(stored.value_or(Settings{}));
}

void SettingsDialog::save() try {
    // The controls show defaults then, which must not replace what is stored.
    if (unread_) return warn_not_saved("未能读取已保存的设置：" + *unread_);

    auto assignments = chosen_settings();
    // A derived dialog answers with no assignments to stop the save; the dialog then stays open.
    if (!assignments) return;
    // An unchecked button writes the page that was read back unchanged. In the dialog of "boss", a
    // checked button stores "boss", while an unchecked one leaves another page as the default.
    assignments->push_back({"defaultpage", rb_1->isChecked() ? page_key_ : ls_defaultpage});
    save_settings(host.sqlca, host.gs_cuserid, *assignments);
    // Reached only when save_settings has not thrown; after an SqlError the dialog stays open with
    // the user's entries.
    close_with("OK");
} catch (const SqlError& error) {
    warn_not_saved(in_chinese(error.what()));
}

} // namespace dashboard
