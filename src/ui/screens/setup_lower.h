#pragma once
// The small actions under the setup screen's main button: Cancel while connecting, the switch
// between pairing code and key with "Not now", and the links to the terms and privacy notice.
#include "ui/colour.h"
#include "ui/link_opener.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// Stops the attempt: back to the form, and the service is told to disconnect.
void draw_cancel_button(Colour colour, App& app, Ui& ui);

// "I have a key instead" or "Use a pairing code instead" (not while an invite or an update is
// shown), and "Not now" for a paired computer whose user chose to pair again.
void draw_key_code_switch(App& app, const Palette& palette, bool update_needed, Ui& ui);

// "Read the terms" and "Read the privacy notice", one under the other.
void draw_legal_links(Colour colour, Ui& ui, LinkOpener& opener);

}  // namespace zelv
