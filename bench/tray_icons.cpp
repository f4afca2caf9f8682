// The tray renders its nineteen icons once at start; this is what that start costs.
#include <benchmark/benchmark.h>

#include "tray/tray_icon.h"

static void render_all_tray_icons(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zelv::render_tray_icons());
}
BENCHMARK(render_all_tray_icons)->Unit(benchmark::kMillisecond);
