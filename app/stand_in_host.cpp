#include "app/stand_in_host.h"

#include "app/artwork.h"
#include "app/sample/company.h"
#include "app/table_settings.h"
#include "host/stage_pictures.h"
#include "platform/files.h"
#include "web/page_files.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>
#include <iterator>

namespace dashboard {
namespace {

/// A line of the program's own on standard error, with the paths as the user gave them.
void say(const QString& line) {
    std::cerr << "erp-dashboards: " << with_given_names(line).toStdString() << '\n';
}

} // namespace

StandInHost::StandInHost(Transaction& transaction, const Options& options, QString sample_company)
    : Host(transaction),
      window(*this, options.parent),
      today_(options.today),
      sample_company_(std::move(sample_company)),
      unattended_(options.unattended()) {
    gs_cuserid = options.user;
    gs_path = QDir(options.app_dir).absolutePath() + '/';
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    gs_desktop = (QFileInfo::exists(desktop) ? desktop : QDir::homePath()) + '/';

    // Said at the start that first puts ours beside it, and not again; where ours cannot be put there, at every start,
    // since nothing can record it. It is no warning about the figures. In one call, so that the record is written once.
    std::vector<LaidOutFile> files = picture_files();
    std::ranges::move(page_files(), std::back_inserter(files));
    // What the sheets read of the folder, before any of it is written.
    for (const char* name : {"settings.ini", "table-settings.ini"}) check_not_written_over(options, gs_path + name);
    for (const LaidOutFile& file : files) check_not_written_over(options, gs_path + file.name);
    const auto not_put_beside = [](const QString& kept, const QString& reason) {
        say("kept your " + kept + "; ours could not be put beside it: " + reason);
    };
    const auto not_read = [](const QString& path, const QString& reason) {
        say("cannot read " + path + ": " + reason);
    };
    for (const QString& kept : lay_out_files(gs_path, files, not_put_beside, not_read))
        say("kept your " + kept + "; ours is beside it as " + QFileInfo(kept).fileName() + ".new");
    // Those of the main window and of the table settings.
    remove_leftovers(gs_path,
                     [](const QString& name) { return name == "settings.ini" || name == "table-settings.ini"; });
    // Neither is read from a pipe, which would keep the start waiting for a writer.
    const std::pair<const char*, const char*> settings[] = {
        {"settings.ini", "the theme is the default one"},
        {"table-settings.ini", "the lists have their default columns"}};
    for (const auto& [name, instead] : settings)
        if (is_stream(gs_path + name)) say(gs_path + name + " is not a regular file; " + instead);
    remove_old_stage_pictures(*this);
    window.restore_theme();
}

QDateTime StandInHost::now() const {
    // Moved by whole days, the clock stays valid where its hour is missing on that day, as in a gap of daylight-saving
    // time: it reads the hour after the gap, as a clock would that was put forward.
    const QDateTime clock = Host::now();
    return today_.isValid() ? clock.addDays(clock.date().daysTo(today_)) : clock;
}

void StandInHost::read_figures(Transaction::Reading& reading, const std::function<void()>& load) {
    if (sample_company_.isEmpty()) return load();
    read_sample_company(sqlca, reading, sample_company_, now().date(), load);
}

void StandInHost::note(const QString& text) {
    say(text);
}

void StandInHost::gf_wait(const QString& text, int mode) {
    if (mode == 1)
        window.show_wait_tip(text);
    else
        window.hide_wait_tip();
}

int StandInHost::f_showask(const QString& text, int default_answer) {
    QMessageBox box(QMessageBox::Question, "询问", text, {}, dialog_parent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton("是(&Y)", QMessageBox::YesRole);
    QPushButton* no = box.addButton("否(&N)", QMessageBox::NoRole);
    box.setDefaultButton(default_answer == 2 ? no : yes);
    box.exec();
    return box.clickedButton() == yes ? 1 : 2;
}

QString StandInHost::ask_save_file(const QString& title, const QString& proposed_path, const QString& extension,
                                   const QString& filter) {
    QFileDialog dialog(dialog_parent(), title, proposed_path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<TabItem> StandInHost::of_find_item(const QString& by, const QString& key) {
    return by == "BY_KEY" ? window.of_find_item(key) : std::nullopt;
}

void StandInHost::of_loadimagesfrommenu(QMenu& menu) {
    for (QAction* item : menu.actions()) item->setIcon(menu_icon(item->data().toString().section(':', 1).toInt()));
}

void StandInHost::open_table_settings(ListControl& list) {
    w_dw_set(*this, list).respond();
}

void StandInHost::of_apply_customization_user(ListControl& list, const QString& user) {
    apply_table_settings(*this, user, list);
}

void StandInHost::tell(QMessageBox::Icon icon, const QString& title, const QString& text) {
    if (unattended_) {
        // A warning's heading and each of its reasons on a line of its own, with the prefix of the program's errors.
        for (const QString& line : text.split('\n'))
            if (const QString said = line.simplified(); !said.isEmpty()) say(said);
        has_complained_ = true;
        return;
    }
    QMessageBox box(icon, title, with_given_names(text), {}, dialog_parent());
    box.setTextFormat(Qt::PlainText);
    box.addButton("确定", QMessageBox::AcceptRole);
    box.exec();
}

QWidget* StandInHost::dialog_parent() {
    QWidget* dialog = QApplication::activeModalWidget();
    return dialog ? dialog : &window;
}

} // namespace dashboard
