#include "app/capture.h"
#include "app/sample/company.h"
#include "app/stand_in_host.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace dashboard {
namespace {

/// Five years of books in 500,000 documents and 1,500,000 lines, seen on the last day of a year with "今年" and every
/// option on. Its open work orders fill a board: more than 200, of ten unfinished stages each.
class LargeCompany {
public:
    LargeCompany() {
        write_company(file_, options_.today, {.days = 1826, .documents = 500'000});
        sqlca_.connect();
        sqlca_.execute(
            "update dashpanel set saledate = '今年', storedate = '今年', makedate = '今年', bossdate = '按年'");
        const Sql open_orders = "select num from make_task where flag = '1' and finish = '0'";
        sqlca_.execute({"delete from make_task_workstage where num in (?)", open_orders});
        sqlca_.execute({R"(with recursive stage(sort) as (select 1 union all select sort + 1 from stage where sort < 10)
                           insert into make_task_workstage
                           select num, sort, '工序' || sort, 100, row_number() over () % 100, 0, 0 from (?), stage)",
                        open_orders});
    }

    Host& host() { return host_; }

private:
    QTemporaryDir folder_;
    const QString file_ = folder_.filePath("company.db");
    const Options options_{.user = "admin", .today{2025, 12, 31}, .app_dir = folder_.path(), .dump = "unattended"};
    Transaction sqlca_{{.name = file_}};
    StandInHost host_{sqlca_, options_};
};

/// The most memory that the program has held since the last call.
double peak_megabytes() {
    const std::optional<QByteArray> status = read_file("/proc/self/status");
    QFile reset("/proc/self/clear_refs");
    if (!status || !reset.open(QIODevice::WriteOnly)) return 0;
    const QString kilobytes = QString(*status).section("VmHWM:", 1).simplified().section(' ', 0, 0);
    reset.write("5");
    return kilobytes.toDouble() / 1024;
}

/// Made for the first sheet that is measured, and gone with the application.
LargeCompany& large_company() {
    static std::optional<LargeCompany> company;
    if (!company) {
        company.emplace();
        qAddPostRoutine([] { company.reset(); });
    }
    return *company;
}

void load(benchmark::State& state, const CatalogEntry* entry) {
    Host& host = large_company().host();
    for (auto _ : state) {
        // Each load starts with nothing cached by the database library.
        host.sqlca.disconnect();
        host.sqlca.connect();
        peak_megabytes();
        const LoadedSheet sheet = load_sheet(host, *entry, entry->form == CatalogEntry::web ? "" : "ZP-0001");
        state.SetIterationTime(sheet.load_ms / 1000);
        state.counters["statements"] = sheet.statements;
        if (entry->form == CatalogEntry::classic) state.counters["peak_MB"] = peak_megabytes();
    }
}

const bool registered = [] {
    for (const CatalogEntry& entry : catalog()) {
        if (entry.form == CatalogEntry::panel) continue;
        benchmark::RegisterBenchmark(QByteArray("sheet/").append(entry.name), load, &entry)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace dashboard
