#pragma once
// The top shared by the removal, celebration and waiting screens: the header, the braid scene
// in the screen's mode, the title, and the text styles of their bodies.
#include <string_view>

#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

inline constexpr float REMOVAL_SCENE_HEIGHT = 164;
inline constexpr float JOINED_SCENE_HEIGHT = 190;  // celebration and waiting

// A row of the full width with the braid scene painted in it.
void draw_braid_row(Ui& ui, const Palette& palette, float height, unsigned mode);

// Header, 8 points, the scene row, 18 points, the title, 6 points; the body follows.
void draw_flow_start(App& app, const Palette& palette, Ui& ui, float scene_height, unsigned mode,
                     std::string_view title);

// A body sentence: 14 points in the proportional family, muted, wrapped at the width.
void draw_body(Ui& ui, const Palette& palette, std::string_view salt, std::string_view text);

}  // namespace zelv
