#pragma once
// Every element of the widget kit on one page, for the sweep test, the pictures and the
// benchmark.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv::testing {

// Fits a 480 × 820 page.
void draw_kit_gallery(Ui& ui, const Palette& palette, float spin_phase);

}  // namespace zelv::testing
