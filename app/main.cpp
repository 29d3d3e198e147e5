#include "app/capture.h"
#include "app/parent_orders.h"
#include "app/sample/company.h"
#include "app/stand_in_host.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>

#include <xcb/xcb.h>

#include <csignal>
#include <iostream>

using namespace dashboard;

namespace {

enum ExitStatus { success = 0, warned = 1, bad_input = 2 };

/// The end of a complaint that a window cannot be shown.
const std::string captures_need_none = "; --screenshot and --dump work without one";

bool has_display() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

/// Qt aborts where it cannot open the X display that it is to use, with a word on reinstalling; this says so before.
void check_x_display() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() ? qgetenv("XDG_SESSION_TYPE") == "wayland" : !platform.startsWith("xcb")) return;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        throw std::runtime_error("cannot open the X display: DISPLAY is not set" + captures_need_none);
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!opened) throw std::runtime_error("cannot open the X display " + display.toStdString() + captures_need_none);
}

/// Standard error is for what the user must know. Qt's remarks on a bare machine show with QT_LOGGING_RULES set.
void quieten_qt() {
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) return;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
    });
}

void set_look(QApplication& application) {
    application.setPalette(QApplication::setStyle("Fusion")->standardPalette());
    application.setFont(design_font("微软雅黑", 10));
    auto* chinese = new QTranslator(&application); // for the file dialog
    if (chinese->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(chinese);
}

QString data_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

DataSource sample_company(QDate today) {
    QDir().mkpath(data_folder());
    const QString file = data_folder() + "/sample-company.db";
    try {
        refresh_sample_company(file, today.isValid() ? today : QDate::currentDate());
    } catch (const DatabaseLocked& error) {
        throw std::runtime_error("cannot open " + file.toStdString() + ": " + error.what());
    } catch (const SqlError& error) {
        throw std::runtime_error("cannot write " + file.toStdString() + ": " + error.what());
    }
    return {.name = file};
}

void open_database(Transaction& sqlca, const DataSource& source) {
    const bool is_file = source.driver == DataSource::Driver::sqlite;
    try {
        sqlca.connect();
    } catch (const SqlError& error) {
        // A connection string may hold a password, so it is not repeated.
        throw std::runtime_error("cannot open " + (is_file ? source.name.toStdString() : "the ODBC data source") +
                                 ": " + error.what());
    }
}

QString message_of(const std::runtime_error& error) {
    return with_given_names(error.what()).simplified();
}

/// Opens the database and the first sheet, and runs until the window closes.
int start(Options options, bool displayed) {
    const DataSource source = options.database ? *options.database : sample_company(options.today);
    Transaction sqlca(source);
    open_database(sqlca, source);
    if (!options.parent.isEmpty() && !names_work_order(sqlca, options.parent))
        throw std::runtime_error(("--parent " + options.parent + " names no work order").toStdString());
    if (options.app_dir.isEmpty()) options.app_dir = data_folder();
    StandInHost host(sqlca, options);
    const CatalogEntry& first = options.open ? *options.open : start_page(host);

    if (options.unattended()) {
        capture(load_sheet(host, first, options.parent), options);
        return host.has_complained() ? warned : success;
    }
    if (!displayed) throw std::runtime_error("there is no display" + captures_need_none);
    host.window.show();
    QMetaObject::invokeMethod(
        &host.window, [&] { host.window.open_first(first); }, Qt::QueuedConnection);
    return QApplication::exec();
}

int run(const Options& options, char* program) {
    const bool displayed = has_display();
    if (options.unattended() || !displayed) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        check_x_display();
    }
    quieten_qt();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication::setApplicationName("erp-dashboards");
    int argc = 1;
    QApplication application(argc, &program);
    set_look(application);
    try {
        return start(options, displayed);
    } catch (const std::runtime_error& error) {
        // A user who started it from a desktop sees nothing of standard error.
        if (displayed && !options.unattended()) {
            QMessageBox box(QMessageBox::Critical, "erp-dashboards", message_of(error));
            box.setTextFormat(Qt::PlainText);
            box.addButton("确定", QMessageBox::AcceptRole);
            box.exec();
        }
        throw;
    }
}

} // namespace

int main(int argc, char** argv) try {
    // A write beyond the file-size limit fails with "File too large" and is reported as any other, where the signal
    // would end the program without a word, and a window with the user's work in it.
    std::signal(SIGXFSZ, SIG_IGN);
    const Options options = parse_options(argc, argv);
    if (!options.help) return run(options, argv[0]);
    std::cout << help_text().toStdString();
    return success;
} catch (const std::runtime_error& error) {
    std::cerr << "erp-dashboards: " << message_of(error).toStdString() << '\n';
    return bad_input;
}
