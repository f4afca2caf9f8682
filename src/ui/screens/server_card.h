#pragma once
// The server this computer is paired with, and the way to pair with another.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// "Pair with a different server" sets `repairing`: the setup form shows from the next frame
// while this server stays in use.
void draw_server_card(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
