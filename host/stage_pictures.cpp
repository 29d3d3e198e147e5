#include "host/stage_pictures.h"

#include "platform/text.h"

#include <QDir>

namespace dashboard {
namespace {

Sql stages_of(const QStringList& numbers) {
    // More numbers than a statement can bind: the caller then picks its own from all.
    const Sql wanted = numbers.size() <= 2000 ? Sql{"num in (?)", numbers} : Sql{"num is not null"};
    return {
        "select num, workstage, p_qty, p_yjgqty, p_badqty, p_endqty from make_task_workstage where ? order by num, ?",
        wanted, ascending("sort")};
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
    constexpr QStringView unsafe = uR"(%/\:*?"<>|)";
    QString name;
    for (const QChar c : number_and_index) {
        if (c < ' ' || unsafe.contains(c))
            name += QString::asprintf("%%%02X", c.unicode());
        else
            name += c;
    }
    return resolve_path(host.gs_path, "chart\\" + name + ".jpg");
}

void remove_old_stage_pictures(const Host& host) {
    // By the clock that stamped the files, whatever day the host takes for today.
    const QDateTime written_before = QDateTime::currentDateTime().addDays(-30);
    // A stage's picture is named by its order's number and its index, so it ends in a digit; the work-stage panel's
    // ring is drawn into a file of that form too, and stays.
    const QDir charts(resolve_path(host.gs_path, "chart"));
    for (const QFileInfo& file : charts.entryInfoList({"*[0-9].jpg"}, QDir::Files))
        if (file.fileName() != "bar1.jpg" && file.lastModified() < written_before) QFile::remove(file.filePath());
}

} // namespace dashboard
