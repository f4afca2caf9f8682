#pragma once
// The three steps of a pairing under the main button: "Code checked", "Server found",
// "Connected".
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

// `connecting`: the code was accepted and the connection is being made.
void draw_code_checked(Ui& ui, const Palette& palette, bool connecting);

}  // namespace zelv
