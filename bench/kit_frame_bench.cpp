// Headless frames of the widget kit's two gallery pages: every element with a hovered button
// and a focused information icon showing its tooltip; and the form page with a text field
// being edited.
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

void BM_FormFrameWhileEditing(benchmark::State& state) {
    zelv::testing::UiHarness h(ImVec2(480, 660));
    zelv::testing::FormGalleryTexts texts;
    zelv::testing::RecordingOpener opener;
    h.show([&](zelv::Ui& ui, const zelv::Palette& p) { zelv::testing::draw_form_gallery(ui, p, texts, opener); });
    h.frame();
    h.tab_to("Focused field");
    for (auto _ : state) h.frame();
}
BENCHMARK(BM_FormFrameWhileEditing)->Unit(benchmark::kMicrosecond);

}  // namespace
