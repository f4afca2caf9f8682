#pragma once
// The connection panel at the top of the main view: the state in one line, then the live
// numbers with the total graph while connected or the braid scene with a sentence otherwise,
// the one main action, and the problem and other-VPN notices.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// `connected`: the status's state is connected (the caller's choice of view). The action
// buttons hide the shown problem and send their command.
void draw_dashboard(App& app, const Palette& palette, Ui& ui, bool connected);

}  // namespace zelv
