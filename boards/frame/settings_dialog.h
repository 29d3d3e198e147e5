#pragma once

#include "figures/settings.h"
#include "host/controls.h"
#include "host/window_ancestor.h"

class QRadioButton;

namespace dashboard {

/// What the five settings dialogs share: the period, the default page, the two buttons and the save rule. The dialog
/// closes with "OK" once the user's row is committed; after a failed save it warns and stays open.
class SettingsDialog : public w_windows_ancestor {
    Q_OBJECT

protected:
    /// `page_key` is what `defaultpage` becomes when the user asks for this dashboard; `columns` are the dialog's own.
    SettingsDialog(Host& host, QString page_key, SettingsColumns columns, QSize design_size, QWidget* parent);

    // The shared controls, at the places that each dialog gives them.
    void add_period(Box label, Box list, const QStringList& names);
    void add_default_page(Box box);
    void add_buttons(Box ok, Box cancel, const char* cancel_name = "cb_1");

    /// Shows the user's row; without one, everything is null.
    virtual void show_settings(const Settings& settings) = 0;
    /// The dialog's own columns. Nothing keeps the dialog open; the user has then been told why.
    virtual std::optional<std::vector<Assignment>> chosen_settings() = 0;

    /// A stored text that is no period leaves the list without a selection.
    void show_period(const Text& stored, const QString& if_none = "最近30天");
    QString chosen_period(const QString& if_none = "今年") const;
    /// The reason, where there is one, on the next line.
    void warn_not_saved(const QString& reason) {
        host.f_showwarn("保存失败！" + (reason.isEmpty() ? "" : '\n' + reason));
    }

private:
    void ue_open() override;
    void save();

    QString page_key_;
    SettingsColumns columns_;
    uo_xpddlb* ddlb_1 = nullptr;
    QRadioButton* rb_1 = nullptr;
    Text ls_defaultpage = "";
    std::optional<QString> unread_; ///< Why what is stored could not be read, when it could not.
};

} // namespace dashboard
