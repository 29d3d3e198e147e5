#include "chart/series_tables.h"
#include "chart/uo_chart.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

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

/// A pie of many categories, thick slices of millions beside thin ones of a few, whose labels crowd round it.
void crowded_pie(benchmark::State& state, int slices) {
    const QTemporaryDir folder;
    str_chart_parms g_chart_parm;
    uo_chart control(g_chart_parm, folder.path());
    control.is_charttype = "pie";
    control.drw_init();

    const QStringList goods = QString("原材料 半成品 产成品 包装物 电机 水泵 风机 五金件 备品备件 辅料").split(' ');
    DataObject shape{"slices", {{"legend"}}};
    for (int i = 0; i < slices; ++i)
        shape.columns.push_back({QString("c%1").arg(i + 1), Column::number, goods[i % goods.size()]});
    datastore table{shape};
    table.InsertRow({"库存"});
    for (int i = 0; i < slices; ++i)
        table.SetItem(0, i + 1, (i * 62 % 97 + 1) * std::array{1, 100, 10'000, 1'000'000}[i % 4]);
    for (auto _ : state) {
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
BENCHMARK_CAPTURE(crowded_pie, 20_slices, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(crowded_pie, 40_slices, 40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dashboard
