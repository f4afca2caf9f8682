// One headless frame of the braid scene with moving dots, at the celebration's row size.
#include <benchmark/benchmark.h>

#include "support/ui/harness.h"
#include "ui/braid_scene.h"

namespace {

void BM_BraidSceneFrame(benchmark::State& state) {
    zelv::testing::UiHarness h(ImVec2(480, 230));
    h.show([&](zelv::Ui& ui, const zelv::Palette& p) {
        zelv::Painter painter = ui.painter();
        zelv::draw_braid_scene(painter, ui.take_row(190), p, zelv::SCENE_MOVING, static_cast<float>(h.now()));
    });
    h.frame();
    for (auto _ : state) h.frame();
}
BENCHMARK(BM_BraidSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame with nothing in it, to tell the scene's cost from the frame's.
void BM_EmptyFrame(benchmark::State& state) {
    zelv::testing::UiHarness h(ImVec2(480, 230));
    h.show([](zelv::Ui& ui, const zelv::Palette&) { ui.take_row(190); });
    h.frame();
    for (auto _ : state) h.frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
