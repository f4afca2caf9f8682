#pragma once
// "Waiting for approval": paired, but the server's administrator has still to accept this
// computer; the name to tell them, and a way to give up.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

void draw_waiting_screen(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
