#pragma once
// Every element of the widget kit on one page, for the sweep test, the pictures, the
// benchmark and the window test program.
#include <optional>
#include <string_view>

#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv::testing {

// Fits a 480 × 820 page. Returns the accessible name of the element clicked in this frame.
std::optional<std::string_view> draw_kit_gallery(Ui& ui, const Palette& palette, float spin_phase);

}  // namespace zelv::testing
