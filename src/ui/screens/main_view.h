#pragma once
// The screen of a paired computer: tips, the dashboard, the modes, the connections, the
// server and the way to remove the program.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

void draw_main_view(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
