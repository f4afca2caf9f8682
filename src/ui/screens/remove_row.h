#pragma once
// The last row of the main view and the setup screen: the way into the removal flow.
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// "Remove Zelvane", centred: a click hides the shown problem and opens the confirmation.
void draw_remove_row(App& app, Ui& ui, const Palette& palette);

}  // namespace zelv
