#include "host/stage_pictures.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QDir>

#include <algorithm>

namespace dashboard {
namespace {

Sql stages_of(const QStringList& numbers) {
    // More numbers than a statement can bind: the caller then picks its own from all.
    const Sql wanted = numbers.size() <= 2000 ? Sql{"num in (?)", numbers} : Sql{"num is not null"};
    return {
        "select num, workstage, p_qty, p_yjgqty, p_badqty, p_endqty from make_task_workstage where ? order by num, ?",
        wanted, ascending("sort")};
}

/// What f_getpic_maketask() writes as "%" and two hexadecimal digits.
bool is_escaped(QChar c) {
    constexpr QStringView unsafe = uR"(%/\:*?"<>|)";
    return c < ' ' || unsafe.contains(c);
}

/// The text that f_getpic_maketask() was given for a file of this name; none for a name that it does not make.
std::optional<QString> number_and_index_of(const QString& name) {
    if (!name.endsWith(".jpg")) return std::nullopt;
    const QStringView stem = QStringView(name).chopped(4);
    QString text;
    for (qsizetype at = 0; at < stem.size(); ++at) {
        if (stem[at] != '%') {
            if (is_escaped(stem[at])) return std::nullopt;
            text += stem[at];
            continue;
        }
        // As asprintf() writes them: two, in upper case.
        const QStringView digits = stem.mid(at + 1, 2);
        const auto is_digit = [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
        if (digits.size() != 2 || !std::ranges::all_of(digits, is_digit)) return std::nullopt;
        const QChar c(digits.toUShort(nullptr, 16));
        if (!is_escaped(c)) return std::nullopt;
        text += c;
        at += 2;
    }
    return text;
}

struct StageName {
    QString number;
    int index;
};

/// A stage index has no leading zero, and none ends in 0 but 10: so a name is read in one way at most.
std::optional<StageName> stage_named(const QString& name) {
    const std::optional<QString> text = number_and_index_of(name);
    if (!text) return std::nullopt;
    for (int index = max_stages; index >= 1; --index) {
        const QString digits = QString::number(index);
        if (text->endsWith(digits)) return StageName{text->chopped(digits.size()), index};
    }
    return std::nullopt;
}

/// How many stages the database holds of each of these work orders that has any.
QHash<QString, Decimal> stage_counts(Transaction& sqlca, const QStringList& numbers) {
    QHash<QString, Decimal> counts;
    constexpr qsizetype at_once = 1000; // of the 2,000 values that a statement may bind
    for (qsizetype from = 0; from < numbers.size(); from += at_once)
        for (const Row& row :
             sqlca.select({"select num, count(*) from make_task_workstage where num in (?) group by num",
                           numbers.mid(from, at_once)}))
            counts.insert(row[0].or_empty(), row[1].or_zero());
    return counts;
}

} // namespace

const DataObject d_make_task_workstage{.name = "d_make_task_workstage",
                                       .columns = {{"num"},
                                                   {"workstage"},
                                                   {"p_qty", Column::number},
                                                   {"p_yjgqty", Column::number},
                                                   {"p_badqty", Column::number},
                                                   {"p_endqty", Column::number}},
                                       .query = stages_of};

QString f_getpic_maketask(const Host& host, const QString& number_and_index) {
    QString name;
    for (const QChar c : number_and_index) {
        if (is_escaped(c))
            name += QString::asprintf("%%%02X", c.unicode());
        else
            name += c;
    }
    return resolve_path(host.gs_path, "chart\\" + name + ".jpg");
}

bool is_stage_picture_name(const QString& name) {
    return stage_named(name).has_value();
}

std::optional<QString> write_stage_picture(const QString& path, const QByteArray& content) {
    if (content.isEmpty()) return "no picture was drawn";
    if (read_file(path) != content) return write_file(path, content, Sync::no, Stream::refused);
    QFile file(path);
    if (file.open(QIODevice::Append)) file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return std::nullopt;
}

void remove_old_stage_pictures(const Host& host) {
    const QString folder = resolve_path(host.gs_path, "chart");
    remove_leftovers(folder, is_stage_picture_name);

    // By the clock that stamped the files, whatever day the host takes for today.
    const QDateTime written_before = QDateTime::currentDateTime().addDays(-30);
    QMultiHash<QString, std::pair<QString, int>> old; // the file and the stage index, by work-order number
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (file.fileName() == "bar1.jpg" || file.lastModified() >= written_before) continue;
        if (const std::optional<StageName> stage = stage_named(file.fileName()))
            old.insert(stage->number, {file.filePath(), stage->index});
    }
    if (old.isEmpty()) return;
    QHash<QString, Decimal> counts;
    try {
        counts = stage_counts(host.sqlca, old.uniqueKeys());
    } catch (const SqlError&) {
        return; // the pictures wait for a start that can tell them
    }
    for (auto file = old.cbegin(); file != old.cend(); ++file)
        if (counts.value(file.key(), 0) >= file.value().second) QFile::remove(file.value().first);
}

} // namespace dashboard
