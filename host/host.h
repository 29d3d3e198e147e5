#pragma once

#include "chart/chart_parms.h"
#include "platform/transaction.h"

#include <QDateTime>

#include <functional>

class QMenu;
class QPainter;
class QWidget;

namespace dashboard {

class ListControl;
class u_sheet_ancestor_toolbar;
class uo_chart;

/// A page of the host's tab strip.
struct TabItem {
    u_sheet_ancestor_toolbar* ido_object;
};

/// What the host application offers a sheet: its globals, its functions and its services. It outlives its sheets.
class Host {
public:
    explicit Host(Transaction& transaction) : sqlca(transaction) {}
    virtual ~Host() = default;
    Q_DISABLE_COPY_MOVE(Host)

    Transaction& sqlca;
    QString gs_cuserid;
    QString gs_path;    ///< The application folder, ending in a separator.
    QString gs_desktop; ///< The user's desktop folder, ending in a separator.
    QString gs_totalnum = "#,##0.00";
    QString gs_qtynum = "#,##0.##";
    int gi_theme = 1;    ///< 1 to 4.
    QString gs_newcolor; ///< The theme's colour as a decimal number; the sheets write it.
    Color gl_dwlinecolor = RGB(227, 232, 239);
    str_chart_parms g_chart_parm;

    /// The machine's clock.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    /// Today as "yyyy-mm-dd".
    virtual QString f_getdate() const;
    virtual bool f_check_connect() { return sqlca.probe(); }
    /// Runs `load`, which reads what a sheet shows, in `reading`, which holds one state of the books for all of it. A
    /// host that must first see that it is the state that the load asks for looks within the reading, and has it read
    /// `again()` after writing what is missing. Throws std::runtime_error where it cannot, and the load fails with that
    /// reason.
    virtual void read_figures(Transaction::Reading& /*reading*/, const std::function<void()>& load) { load(); }

    /// Mode 1 shows the wait tip or changes its text, mode 0 closes it.
    virtual void gf_wait(const QString& text, int mode) = 0;
    virtual void f_showwarn(const QString& text) = 0;
    virtual void f_showinfo(const QString& text) = 0;
    virtual void show_error(const QString& /*title*/, const QString& text) { f_showwarn(text); }
    /// A line for whoever runs the host, of what is no warning about the figures, such as a stored setting that a sheet
    /// took as none. The library keeps no log of its own, so a host that keeps none drops it.
    virtual void note(const QString& /*text*/) {}
    /// Asks a question: 1 is yes, 2 is no.
    virtual int f_showask(const QString& text, int default_answer) = 0;
    /// The file that the user chose to save to, with `extension` if they gave none; empty when they cancelled.
    virtual QString ask_save_file(const QString& title, const QString& proposed_path, const QString& extension,
                                  const QString& filter) = 0;

    /// Of the tab strip: with "BY_KEY", the page whose sheet has this tag.
    virtual std::optional<TabItem> of_find_item(const QString& by, const QString& key) = 0;
    /// Of `gnv_coolmenu`: gives each item the icon that its data names, such as "glyphreport.dll:128".
    virtual void of_loadimagesfrommenu(QMenu& menu) = 0;

    /// Of `n_cst_dw2excel`: the wait window of the next export, and the export, which reports its own failures.
    virtual void of_settipswindow(const QString& window, const QString& text) = 0;
    virtual void of_dw2excel(const ListControl& list, const QString& path) = 0;

    /// Opens `w_dw_set`, where the user shows, hides and sizes the columns of a list, and waits until it closes.
    virtual void open_table_settings(ListControl& list) = 0;
    /// Of `gnv_glyphri_manager`: applies the table settings that are stored for a user.
    virtual void of_apply_customization_user(ListControl& list, const QString& user) = 0;

    /// Of `w_nav_setup`: its list of categories, with the column `lvname`; null unless that window is open.
    virtual ListControl* nav_setup_dw_2() { return nullptr; }

    /// The message of `dsendmessage` that sets the colour of a list's grid lines.
    static constexpr unsigned set_line_color = 11025;
    /// Of `g_dw`.
    virtual void dsendmessage(ListControl& list, unsigned message, unsigned wparam, unsigned lparam);

    /// Paints a chart for a data window that its `uf_resetdw` has prepared, and answers whether it did.
    virtual bool gf_chart_draw(QPainter& dc, uo_chart& chart, int x, int y);

    /// The background colour of dialogs and list headers under `gi_theme`.
    virtual Color theme_background() const;
};

inline bool f_isnull(const Text& text) {
    return !text || text->isEmpty();
}

/// The pieces of a text in their order, without the empty ones.
inline QStringList f_splite(const Text& text, QChar separator) {
    return text.value_or(QString()).split(separator, Qt::SkipEmptyParts);
}

struct Theme {
    Color color, background;
};

/// The theme of a `gi_theme`, or nothing for an unknown number.
std::optional<Theme> theme_of(int number);

/// Sets `gs_newcolor` from `gi_theme`; an unknown theme leaves it as it is.
void note_theme_color(Host& host);

/// Shows the host's wait tip for as long as it lives, so that no way out of a function leaves the tip open.
class WaitTip {
public:
    WaitTip(Host& host, const QString& text) : host_(host) { show(text); }
    ~WaitTip() { host_.gf_wait("...", 0); }
    Q_DISABLE_COPY_MOVE(WaitTip)

    void show(const QString& text) const { host_.gf_wait(text, 1); }

private:
    Host& host_;
};

} // namespace dashboard
