#include "chart/series_tables.h"
#include "chart/uo_chart.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace dashboard {
namespace {

/// Loads twelve labelled values and paints 600 × 400 into memory. When they grow from frame to frame, no value's
/// text has been drawn before.
void chart(benchmark::State& state, const char* type, int growth = 0) {
    const QTemporaryDir folder;
    str_chart_parms g_chart_parm;
    uo_chart control(g_chart_parm, folder.path());
    control.is_charttype = type;
    control.drw_init();

    int values[] = {1286, 2204, 3873, 5120, 4880, 5012, 6100, 5900, 7012, 6550, 8200, 9300};
    datastore table{d_chart_year};
    table.InsertRow({"销售额"});
    for (auto _ : state) {
        for (int month = 1; int& value : values) table.SetItem(0, month++, value += growth);
        control.uf_setdata(table);
        QImage frame = control.to_image({600, 400});
        benchmark::DoNotOptimize(frame);
    }
}

/// The picture of a work stage, as the work-order boards save it by the thousand.
void stage_picture(benchmark::State& state) {
    const QTemporaryDir folder;
    str_chart_parms g_chart_parm;
    uo_chart_2 ring(g_chart_parm, folder.path());
    ring.ii_padding = 2;
    ring.is_unit = {"%"};
    int percent = 0;
    for (auto _ : state) {
        ring.uf_setdata({++percent % 100 / 100.0}, QStringList{});
        if (ring.uf_makechart(75, 67, "stage.jpg") != 0) state.SkipWithError("the picture was not saved");
    }
}

BENCHMARK(stage_picture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart, bar, "bar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart, line, "line")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart, pie, "pie")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart, growing_bars, "bar", 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dashboard
