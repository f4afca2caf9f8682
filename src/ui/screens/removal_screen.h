#pragma once
// "Remove Zelvane?": how to remove the program (the backend's hint, or a button that does it
// from here), a problem from a removal that failed, and the way back ("Keep Zelvane").
#include <string_view>

#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

inline constexpr std::string_view REMOVAL_FALLBACK_BODY =
    "This stops Zelvane, puts your internet back as it was and removes its helper from this computer. To connect "
    "again you will need a new invite.";

// For the removal stages Confirm and Removing.
void draw_removal_screen(App& app, const Palette& palette, Ui& ui);

// "Keep Zelvane", centred: ends the removal flow and clears a shown problem.
void draw_keep_button(App& app, const Palette& palette, Ui& ui);

// The removal button's spinner: turns with the frame time, or stands still without animations.
float removal_spin_phase(double time, bool animate);

}  // namespace zelv
