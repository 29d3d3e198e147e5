#include "app/options.h"

#include "figures/period.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace dashboard {
namespace {

/// Made when first asked for, since it names the days of all_time, which another file makes.
const QList<QCommandLineOption>& known_options() {
    static const QList<QCommandLineOption> options{
        {"database", "an existing SQLite file; without it, the sample company", "FILE"},
        {"odbc", "an ODBC data source or connection string; the password is DASHBOARDS_DB_PASSWORD", "DSN"},
        {"user", QString("the user whose settings apply, at most %1 characters (admin)").arg(max_user_length), "ID",
         "admin"},
        {"today", QString("the date that the sheets take for today, from %1 to %2").arg(all_time.start, all_time.end),
         "yyyy-mm-dd"},
        {"app-dir",
         "the folder for pages, pictures, table settings and the theme; pages and pictures that are missing or as laid "
         "out are laid out anew",
         "DIR"},
        {"open", "the class to open; without it, the user's default page", "CLASS"},
        {"parent",
         "the parent work order of the assembly sheets, which a capture of the classic one needs; the menu's "
         "装配工单 offers it first",
         "NUM"},
        {"screenshot",
         "save a picture of the loaded sheet in the format of its suffix (.png, .jpg, .bmp), or as PNG into a pipe or "
         "a "
         "device, and exit",
         "FILE"},
        {"dump", "save what the loaded sheet shows and exit", "JSON"},
        {"help", "show this text"},
    };
    return options;
}

void require(bool condition, const QString& complaint) {
    if (!condition) throw std::runtime_error((complaint + " (see --help)").toStdString());
}

bool is_utf8(const QString& given) {
    return native_name(given).isValidUtf8();
}

/// A path that is not UTF-8, and the descriptor's name by which Qt reaches it while the program runs.
struct ByteNamedPath {
    QString alias;
    QByteArray bytes;
};

std::vector<ByteNamedPath>& byte_named_paths() {
    static std::vector<ByteNamedPath> paths;
    return paths;
}

enum class PathUse { input, output, folder };

/// A folder that is a link, or lies under one, is followed; one that leads nowhere would be taken for a file.
void check_leads_somewhere(const QByteArray& folder) {
    for (QByteArray path = folder; !path.isEmpty() && path != "/";
         path.truncate(std::max<qsizetype>(path.lastIndexOf('/'), 0))) {
        struct stat status {};
        if (lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode) || stat(path.constData(), &status) == 0)
            continue;
        // Such as a loop of links.
        if (errno != ENOENT)
            throw std::runtime_error(QString("cannot use the folder %1: %2")
                                         .arg(QString::fromUtf8(folder), system_reason(errno))
                                         .toStdString());
        char target[PATH_MAX];
        const ssize_t length = std::max<ssize_t>(readlink(path.constData(), target, sizeof target), 0);
        const QString link = path == folder ? "it" : QString::fromUtf8(path);
        throw std::runtime_error(QString("cannot use the folder %1: %2 is a link to %3, which is missing")
                                     .arg(QString::fromUtf8(folder), link, QString::fromUtf8(target, length))
                                     .toStdString());
    }
}

/// The name by which Qt reaches a path as given. Qt would read or write a name that is not UTF-8 under another one,
/// with U+FFFD for each byte that is not; such a path is reached through a descriptor of its file or folder instead. A
/// folder that does not exist yet is made for it, with the folders above it. An output keeps its name, which
/// write_file() takes byte for byte.
QString usable_path(const QString& given, PathUse use) {
    if (use == PathUse::folder) check_leads_somewhere(native_name(given));
    if (is_utf8(given) || use == PathUse::output) return given;
    const QByteArray bytes = native_name(given);
    int descriptor = open(bytes.constData(), O_PATH | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT && use == PathUse::folder) {
        std::error_code failure;
        std::filesystem::create_directories(bytes.toStdString(), failure);
        errno = failure.value();
        if (!failure) descriptor = open(bytes.constData(), O_PATH | O_CLOEXEC);
    }
    if (descriptor < 0) {
        const char* cannot = use == PathUse::input ? "cannot open " : "cannot write ";
        // As a database of a UTF-8 name is said to be missing.
        const QString reason =
            use == PathUse::input && errno == ENOENT ? "there is no such file" : system_reason(errno);
        throw std::runtime_error(cannot + QString::fromUtf8(bytes).toStdString() + ": " + reason.toStdString());
    }
    const QString alias = "/proc/self/fd/" + QString::number(descriptor);
    byte_named_paths().push_back({alias, bytes});
    return alias;
}

/// Empty when no picture of that kind can be written. A pipe, a device or a descriptor, such as /dev/stdout, has no
/// suffix to name one, and takes a PNG picture.
QByteArray picture_format(const QString& file) {
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    if (QImageWriter::supportedImageFormats().contains(suffix)) return suffix;
    struct stat target {};
    const bool streamed = descriptor_named(file) || (stat(native_name(file).constData(), &target) == 0 &&
                                                     !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode));
    return streamed ? "png" : QByteArray();
}

/// The file that an output names, whichever path leads there: links are followed as far as the path exists.
std::filesystem::path file_named(const QString& given) {
    const std::filesystem::path path = std::filesystem::absolute(native_name(given).toStdString());
    std::error_code unreachable;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, unreachable);
    return unreachable ? path.lexically_normal() : file;
}

/// Whether two paths lead to one file: by the path that they resolve to, or, where both exist, as the system knows a
/// file, which a hard link or a descriptor reaches by any name.
bool same_file(const QString& one, const QString& other) {
    struct stat first {
    }, second{};
    return file_named(one) == file_named(other) ||
           (stat(native_name(one).constData(), &first) == 0 && stat(native_name(other).constData(), &second) == 0 &&
            first.st_dev == second.st_dev && first.st_ino == second.st_ino);
}

/// A descriptor that was closed as the program started is one that it would open for a file of its own, so it is
/// checked before anything is opened.
void check_descriptor(const QString& output) {
    if (output.isEmpty() || !descriptor_named(output)) return;
    if (const std::optional<QString> fault = descriptor_fault(*descriptor_named(output)))
        throw std::runtime_error(("cannot write " + output + ": " + *fault).toStdString());
}

/// --parent goes with an assembly sheet, and a capture of the classic one, which shows nothing without it, needs it.
void check_parent(const QCommandLineParser& parser, const Options& options) {
    const QString opened = options.open ? options.open->name : "the default page";
    if (parser.isSet("parent")) {
        // Without --open a capture is of the default page, which is never an assembly sheet.
        require(options.open ? options.open->takes_parent() : !options.unattended(),
                "--parent is for w_view_make_task_main and w_view_make_task_main_echarts, not " + opened);
    }
    const bool needs_parent = options.open && options.open->parent == CatalogEntry::Parent::required;
    require(!options.unattended() || !needs_parent || !options.parent.isEmpty(),
            "a capture of " + opened + " needs --parent");
}

} // namespace

QString usable_folder(const QString& given) {
    return usable_path(given, PathUse::folder);
}

QString with_given_names(QString text) {
    for (const ByteNamedPath& path : byte_named_paths()) text.replace(path.alias, QString::fromUtf8(path.bytes));
    // A byte that is no character is shown as UTF-8 shows it.
    return QString::fromUtf8(native_name(text));
}

Options parse_options(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << text_of_name(argv[i]);
    QCommandLineParser parser;
    parser.addOptions(known_options());
    const bool parsed = parser.parse(arguments);
    require(parsed, parsed ? QString() : parser.errorText());
    require(parser.positionalArguments().isEmpty(), "unexpected argument " + parser.positionalArguments().value(0));
    for (const QCommandLineOption& option : known_options()) {
        const QString name = option.names().front();
        require(option.valueName().isEmpty() || !parser.isSet(name) || !parser.value(name).trimmed().isEmpty(),
                "--" + name + " needs a value");
    }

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
    // The sheets' 全部 covers these days and no others; before the year 1 a date has no text at all.
    require(
        !parser.isSet("today") || all_time.contains(parser.value("today")),
        QString("--today takes a date from %1 to %2, not %3").arg(all_time.start, all_time.end, parser.value("today")));
    require(!parser.isSet("open") || options.open, "unknown class " + parser.value("open"));
    require(is_utf8(options.user), "--user takes a name in UTF-8");
    // The settings table's column holds no more; a server would refuse every save.
    require(options.user.toUcs4().size() <= max_user_length,
            QString("--user takes at most %1 characters").arg(max_user_length));
    require(!parser.isSet("database") || !parser.isSet("odbc"), "--database and --odbc exclude each other");
    require(!parser.isSet("screenshot") || !options.screenshot_format.isEmpty(),
            "--screenshot cannot write a picture named " + options.screenshot +
                "; the suffix names the format: " + QImageWriter::supportedImageFormats().join(", "));
    // The picture would be written over the dump.
    require(options.dump.isEmpty() || options.screenshot.isEmpty() ||
                file_named(options.dump) != file_named(options.screenshot),
            "--dump " + options.dump + " and --screenshot " + options.screenshot + " name the same file");
    check_parent(parser, options);
    check_descriptor(options.dump);
    check_descriptor(options.screenshot);

    // Last, since an output that is not UTF-8 is made here.
    if (!options.app_dir.isEmpty()) options.app_dir = usable_path(options.app_dir, PathUse::folder);
    if (options.unattended()) {
        if (!options.dump.isEmpty()) options.dump = usable_path(options.dump, PathUse::output);
        if (!options.screenshot.isEmpty()) options.screenshot = usable_path(options.screenshot, PathUse::output);
    }
    if (parser.isSet("database"))
        options.database = {DataSource::Driver::sqlite, usable_path(parser.value("database"), PathUse::input)};
    if (parser.isSet("odbc"))
        options.database = {DataSource::Driver::odbc, parser.value("odbc"),
                            qEnvironmentVariable("DASHBOARDS_DB_PASSWORD")};
    return options;
}

void check_not_written_over(const Options& options, const QString& file) {
    for (const auto& [option, output] : {std::pair{"--dump ", options.dump}, {"--screenshot ", options.screenshot}})
        if (!output.isEmpty() && same_file(output, file))
            throw std::runtime_error(
                (option + output + " would be written over " + file + ", which the program reads").toStdString());
}

QString help_text() {
    QString text = "Usage: erp-dashboards [OPTIONS]\n\nOptions:\n";
    for (const QCommandLineOption& option : known_options())
        text +=
            QString("  --%1%2\n").arg(option.names().front() + ' ' + option.valueName(), -20).arg(option.description());
    text += "\nClasses:\n";
    for (const CatalogEntry& entry : catalog()) text += QString("  %1%2\n").arg(entry.name, -32).arg(entry.title);
    text +=
        "\nStandard error holds the program's own warnings and errors; a window that cannot start also shows why in a\n"
        "dialog. QT_LOGGING_RULES (such as \"*=true\") adds Qt's remarks, and\n"
        "QTWEBENGINE_CHROMIUM_FLAGS=\"--enable-logging=stderr --v=1\" the browser engine's log.\n";
    return text;
}

} // namespace dashboard
