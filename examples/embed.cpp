// The least that a host does to show a dashboard: embed-example COMPANY.db APPLICATION_FOLDER

#include "boards/sales/w_view_sale.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <iostream>

using namespace dashboard;

class MyHost : public Host {
public:
    using Host::Host;
    u_sheet_ancestor_toolbar* page = nullptr;

    void f_showwarn(const QString& text) override { QMessageBox::warning(page, {}, text); }
    void f_showinfo(const QString& text) override { QMessageBox::information(page, {}, text); }
    int f_showask(const QString& text, int) override {
        return QMessageBox::question(page, {}, text) == QMessageBox::Yes ? 1 : 2;
    }
    std::optional<TabItem> of_find_item(const QString&, const QString&) override { return TabItem{page}; }

    // This host has no wait tip, menu icons, export or table settings.
    void gf_wait(const QString&, int) override {}
    void of_loadimagesfrommenu(QMenu&) override {}
    QString ask_save_file(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void of_settipswindow(const QString&, const QString&) override {}
    void of_dw2excel(const ListControl&, const QString&) override {}
    void open_table_settings(ListControl&) override {}
    void of_apply_customization_user(ListControl&, const QString&) override {}
};

int main(int argc, char** argv) {
    // The company's file is left to connect(), which names what is wrong with it and makes none that is missing.
    if (argc != 3 || !QFileInfo(argv[2]).isDir()) {
        std::cerr << "usage: embed-example COMPANY.db APPLICATION_FOLDER\n"
                     "  COMPANY.db          an existing SQLite file with the host's tables\n"
                     "  APPLICATION_FOLDER  a folder that erp-dashboards --app-dir has laid out\n";
        return 2;
    }
    const QApplication application(argc, argv);
    Transaction sqlca({.name = QString::fromLocal8Bit(argv[1])});
    try {
        sqlca.connect();
    } catch (const SqlError& error) {
        std::cerr << "embed-example: cannot open " << argv[1] << ": " << error.what() << '\n';
        return 2;
    }

    MyHost host(sqlca);
    host.gs_cuserid = "admin";
    host.gs_path = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + '/';

    w_view_sale sheet(host);
    host.page = &sheet;
    sheet.show();
    sheet.ue_open();
    return QApplication::exec();
}
