// One headless frame that draws every element of the widget kit, with a hovered button and a
// focused information icon showing its tooltip.
#include <benchmark/benchmark.h>

#include "support/ui/gallery.h"
#include "support/ui/harness.h"

namespace {

void BM_KitFrame(benchmark::State& state) {
    zelv::testing::UiHarness h(ImVec2(480, 820));
    h.show([](zelv::Ui& ui, const zelv::Palette& p) { zelv::testing::draw_kit_gallery(ui, p, 0.3f); });
    h.frame();
    h.hover("Cancel");
    h.tab_to("About Pairing code");
    for (auto _ : state) h.frame();
}
BENCHMARK(BM_KitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
