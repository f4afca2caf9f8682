#pragma once
// "You are connected": shown once after the first successful connection, until the user
// moves on to the main view.
#include <cstddef>
#include <string>

#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// "1 connection is working together now. …", or "{n} connections are …" (also for 0).
std::string celebration_sentence(std::size_t links_up);

void draw_celebration_screen(App& app, const Palette& palette, Ui& ui);

}  // namespace zelv
