#pragma once
// The toolkit's visuals for a palette: Dear ImGui's own light or dark style with the colours
// the screens rely on replaced. Rebuild only when the palette's darkness changes.
#include "ui/imgui_use.h"
#include "ui/palette.h"

namespace zelv {

void apply_visuals(ImGuiStyle& style, const Palette& palette);

// The selection fill: `accent` at alpha 89 of 255, premultiplied.
Colour selection_fill(const Palette& palette);

}  // namespace zelv
