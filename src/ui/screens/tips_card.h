#pragma once
// The one-time card of tips at the top of the main view, until "Got it".
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// Draws nothing once the tips were seen. "Got it" marks them seen and leaves the hints file
// in the data folder for later starts; a file that cannot be made changes nothing else.
void draw_tips_card(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
