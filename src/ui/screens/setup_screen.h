#pragma once
// What a new user sees first: the welcome or invite, the helper service to install, the
// pairing form, the main button that follows the setup flow and the progress of a pairing.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

void draw_setup_screen(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
