#include "app/capture.h"
#include "app/parent_orders.h"
#include "app/sample/company.h"
#include "app/stand_in_host.h"
#include "platform/files.h"
#include "platform/web/bridge.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyle>
#include <QTranslator>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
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

/// Some platforms start without a screen, or without what the window is drawn with, and the window would crash once
/// shown.
void check_window_platform() {
    const std::optional<QString> lack =
        QGuiApplication::primaryScreen() ? views_cannot_be_shown() : std::optional<QString>("it has no screen");
    if (lack)
        throw std::runtime_error(
            ("cannot show the window on the window platform " + QGuiApplication::platformName() + ": " + *lack)
                .toStdString() +
            captures_need_none);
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

/// Every title, label and header of the sheets is Chinese, and where no font draws it, each sign is a box. Qt asks
/// fontconfig, which counts a font for Chinese only where it has the whole of the common signs.
void check_chinese_font() {
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        std::cerr << "erp-dashboards: no font for Chinese is installed, so the sheets draw their Chinese as boxes; the "
                     "package fonts-wqy-microhei has one, WenQuanYi Micro Hei\n";
}

/// Where the standard paths put it, but as the system gives HOME and XDG_DATA_HOME, byte for byte: Qt takes a byte
/// that is not UTF-8 there for U+FFFD, and would name another folder.
QString data_folder() {
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (data.isEmpty())
        data = (qEnvironmentVariableIsEmpty("HOME") ? QFile::encodeName(QDir::homePath()) : qgetenv("HOME")) +
               "/.local/share";
    return text_of_name(data + '/' + QFile::encodeName(QCoreApplication::applicationName()));
}

/// The sample company's file in `folder`, the data folder or the name by which Qt reaches it.
QString sample_company_in(const QString& folder) {
    return folder + "/sample-company.db";
}

DataSource sample_company(QDate today) {
    std::error_code failure;
    std::filesystem::create_directories(native_name(data_folder()).toStdString(), failure);
    if (failure)
        throw std::runtime_error("cannot make the folder " + native_name(data_folder()).toStdString() + ": " +
                                 system_reason(failure.value()).toStdString());
    const QString file = sample_company_in(usable_folder(data_folder()));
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
    // Before the sample company is written again.
    if (!options.database || options.database->driver == DataSource::Driver::sqlite)
        check_not_written_over(options, options.database ? options.database->name : sample_company_in(data_folder()));
    const DataSource source = options.database ? *options.database : sample_company(options.today);
    Transaction sqlca(source);
    open_database(sqlca, source);
    if (!options.parent.isEmpty() && !names_work_order(sqlca, options.parent))
        throw std::runtime_error(("--parent " + options.parent + " names no work order").toStdString());
    if (options.app_dir.isEmpty()) options.app_dir = usable_folder(data_folder());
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

/// Qt's event loop, the fonts and the pictures that a sheet writes take files of their own, and where none is left
/// for them the program ends by a signal, or says of a file that it cannot write.
constexpr int least_open_files = 32;

void check_open_file_limit() {
    if (const int limit = open_file_limit(); limit < least_open_files)
        throw std::runtime_error(QString("cannot start with at most %1 open files (ulimit -n); it needs %2")
                                     .arg(limit)
                                     .arg(least_open_files)
                                     .toStdString());
}

int run(const Options& options, char* program) {
    check_open_file_limit();
    const bool displayed = has_display();
    if (options.unattended() || !displayed) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_message_handler = qInstallMessageHandler(handle_qt_message);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication::setApplicationName("erp-dashboards");
    int argc = 1;
    hold_errors();
    QApplication application(argc, &program);
    std::cerr << release_errors().toStdString();
    if (displayed && !options.unattended()) check_window_platform();
    set_look(application);
    check_chinese_font();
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

/// The browser engine keeps many files open, and a shell or a service may allow fewer than the system would.
void raise_open_file_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

int main(int argc, char** argv) try {
    hold_closed_standard_streams();
    // A write beyond the file-size limit fails with "File too large" and is reported as any other, where the signal
    // would end the program without a word, and a window with the user's work in it.
    std::signal(SIGXFSZ, SIG_IGN);
    // Likewise a pipe whose reader has gone: "Broken pipe", with status 2.
    std::signal(SIGPIPE, SIG_IGN);
    raise_open_file_limit();
    const Options options = parse_options(argc, argv);
    if (!options.help) return run(options, argv[0]);
    if (const std::optional<QString> failure = write_into(STDOUT_FILENO, help_text().toUtf8()))
        throw std::runtime_error(("cannot write standard output: " + *failure).toStdString());
    return success;
} catch (const std::runtime_error& error) {
    std::cerr << "erp-dashboards: " << message_of(error).toStdString() << '\n';
    return bad_input;
}
