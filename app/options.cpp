#include "app/options.h"

#include "platform/text.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

namespace dashboard {
namespace {

const QList<QCommandLineOption> known_options{
    {"database", "an existing SQLite file; without it, the sample company", "FILE"},
    {"odbc", "an ODBC data source or connection string; the password is DASHBOARDS_DB_PASSWORD", "DSN"},
    {"user", "the user whose settings apply (admin)", "ID", "admin"},
    {"today", "the date that the sheets take for today", "yyyy-mm-dd"},
    {"app-dir",
     "the folder for pages, pictures, table settings and the theme; pages and pictures that are missing or as laid "
     "out are laid out anew",
     "DIR"},
    {"open", "the class to open; without it, the user's default page", "CLASS"},
    {"parent",
     "the parent work order of the assembly sheets, which a capture of the classic one needs; the menu's "
     "装配工单 offers it first",
     "NUM"},
    {"screenshot", "save a picture of the loaded sheet in the format of its suffix (.png, .jpg, .bmp) and exit",
     "FILE"},
    {"dump", "save what the loaded sheet shows and exit", "JSON"},
    {"help", "show this text"},
};

void require(bool condition, const QString& complaint) {
    if (!condition) throw std::runtime_error((complaint + " (see --help)").toStdString());
}

/// Empty when no picture of that kind can be written.
QByteArray picture_format(const QString& file) {
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

/// --parent goes with an assembly sheet, and a capture of the classic one, which shows nothing without it, needs it.
void check_parent(const QCommandLineParser& parser, const Options& options) {
    const QString opened = options.open ? options.open->name : "the default page";
    if (parser.isSet("parent")) {
        require(!options.parent.isEmpty(), "--parent needs a value");
        // Without --open a capture is of the default page, which is never an assembly sheet.
        require(options.open ? options.open->takes_parent() : !options.unattended(),
                "--parent is for w_view_make_task_main and w_view_make_task_main_echarts, not " + opened);
    }
    const bool needs_parent = options.open && options.open->parent == CatalogEntry::Parent::required;
    require(!options.unattended() || !needs_parent || !options.parent.isEmpty(),
            "a capture of " + opened + " needs --parent");
}

} // namespace

Options parse_options(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(known_options);
    const bool parsed = parser.parse(arguments);
    require(parsed, parsed ? QString() : parser.errorText());
    require(parser.positionalArguments().isEmpty(), "unexpected argument " + parser.positionalArguments().value(0));
    for (const QString name : {"database", "odbc", "app-dir", "screenshot", "dump"})
        require(!parser.isSet(name) || !parser.value(name).isEmpty(), "--" + name + " needs a value");

    Options options{.user = parser.value("user"),
                    .today = date_of(parser.value("today")),
                    .app_dir = parser.value("app-dir"),
                    .open = find_class(parser.value("open")),
                    .parent = parser.value("parent").trimmed(),
                    .screenshot = parser.value("screenshot"),
                    .dump = parser.value("dump"),
                    .screenshot_format = picture_format(parser.value("screenshot")),
                    .help = parser.isSet("help")};
    require(!parser.isSet("today") || (options.today.isValid() && date_text(options.today) == parser.value("today")),
            "--today takes a date yyyy-mm-dd, not " + parser.value("today"));
    require(!parser.isSet("open") || options.open, "unknown class " + parser.value("open"));
    require(!parser.isSet("database") || !parser.isSet("odbc"), "--database and --odbc exclude each other");
    require(!parser.isSet("screenshot") || !options.screenshot_format.isEmpty(),
            "--screenshot cannot write a picture named " + options.screenshot +
                "; the suffix names the format: " + QImageWriter::supportedImageFormats().join(", "));
    check_parent(parser, options);

    if (parser.isSet("database")) options.database = {DataSource::Driver::sqlite, parser.value("database")};
    if (parser.isSet("odbc"))
        options.database = {DataSource::Driver::odbc, parser.value("odbc"),
                            qEnvironmentVariable("DASHBOARDS_DB_PASSWORD")};
    return options;
}

QString help_text() {
    QString text = "Usage: erp-dashboards [OPTIONS]\n\nOptions:\n";
    for (const QCommandLineOption& option : known_options)
        text +=
            QString("  --%1%2\n").arg(option.names().front() + ' ' + option.valueName(), -20).arg(option.description());
    text += "\nClasses:\n";
    for (const CatalogEntry& entry : catalog()) text += QString("  %1%2\n").arg(entry.name, -32).arg(entry.title);
    text +=
        "\nStandard error holds the program's own warnings and errors. QT_LOGGING_RULES (such as \"*=true\") adds "
        "Qt's\nremarks, and QTWEBENGINE_CHROMIUM_FLAGS=\"--enable-logging=stderr --v=1\" the browser engine's log.\n";
    return text;
}

} // namespace dashboard
