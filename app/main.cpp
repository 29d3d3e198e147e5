#include "app/capture.h"
#include "app/parent_orders.h"
#include "app/sample/company.h"
#include "app/stand_in_host.h"
#include "platform/files.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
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

/// The complaint that Qt cannot start a window, with the `reason` that a library gave. Qt tries QT_QPA_PLATFORM, or in
/// a Wayland session wayland and then xcb, or xcb; each platform opens the display that the environment names for it.
std::string platform_failure(const QString& reason) {
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) platforms = qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString x_display = display.isEmpty() ? "the X display: DISPLAY is not set" : "the X display " + display;
    const QString wayland_display = "the Wayland display " + qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0");
    QString said = "cannot open " + x_display;
    if (platforms.split(':').front() != "xcb") {
        QStringList tried;
        for (const QByteArray& platform : platforms.split(';')) {
            const QByteArray name = platform.split(':').front();
            tried << name + " on " + (name.startsWith("wayland") ? wayland_display : x_display);
        }
        said = "cannot start the window platform " + tried.join(" or ");
    }
    if (!reason.isEmpty()) said += ": " + reason;
    return said.toStdString() + captures_need_none;
}

/// Set while Qt starts the platform of a window.
bool starting_platform = false;
/// Meanwhile standard error is held in the first, and the second is the real one; libxcb writes an X server's reason
/// for refusing a connection there, on a line of its own. -1 where it is not held.
int held_errors = -1, standard_error = -1;

void hold_errors() {
    starting_platform = true;
    held_errors = memfd_create("erp-dashboards-errors", MFD_CLOEXEC);
    standard_error = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (held_errors >= 0 && standard_error >= 0 && dup2(held_errors, STDERR_FILENO) >= 0) return;
    for (int* descriptor : {&held_errors, &standard_error})
        if (*descriptor >= 0) close(std::exchange(*descriptor, -1));
}

/// Gives standard error back, and answers what was written to it meanwhile.
QByteArray release_errors() {
    starting_platform = false;
    if (held_errors < 0) return {};
    dup2(standard_error, STDERR_FILENO);
    close(std::exchange(standard_error, -1));
    QFile held;
    if (!held.open(std::exchange(held_errors, -1), QIODevice::ReadOnly, QFile::AutoCloseHandle) || !held.seek(0))
        return {};
    return held.readAll();
}

QtMessageHandler qt_message_handler = nullptr;

bool shows_qt_remarks() {
    return !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
}

void handle_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt gives up a platform that it cannot start, whatever the cause, with this, and would abort after a word on
    // reinstalling.
    if (type == QtFatalMsg && starting_platform) {
        const QByteArray held = release_errors();
        if (shows_qt_remarks()) std::cerr << held.toStdString();
        const QString reason = shows_qt_remarks() ? QString() : QString::fromLocal8Bit(held).simplified();
        std::cerr << "erp-dashboards: " << platform_failure(reason) << '\n';
        std::_Exit(bad_input);
    }
    // Standard error is for what the user must know. Qt's remarks on a bare machine show with QT_LOGGING_RULES set.
    if (shows_qt_remarks())
        qt_message_handler(type, context, text);
    else if (type == QtFatalMsg)
        std::cerr << text.toStdString() << '\n';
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
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(data_folder()).toStdString(), failure);
    if (failure)
        throw std::runtime_error("cannot make the folder " + data_folder().toStdString() + ": " +
                                 system_reason(failure.value()).toStdString());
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
    StandInHost host(sqlca, options, options.database ? QString() : source.name);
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
    if (options.unattended() || !displayed) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_message_handler = qInstallMessageHandler(handle_qt_message);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication::setApplicationName("erp-dashboards");
    int argc = 1;
    hold_errors();
    QApplication application(argc, &program);
    std::cerr << release_errors().toStdString();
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
