#pragma once
// Which screen the window shows, chosen anew every frame from the App, and the drawing of it.
#include <cstdint>

#include "ui/palette.h"
#include "ui/screens/window_requests.h"
#include "ui/ui.h"

namespace zelv {

class App;

enum class Screen : std::uint8_t { removal, header_only, celebration, waiting, main_view, setup };

// The first rule that holds: a removal in progress; the service not answered yet; the
// celebration; waiting for approval (not while pairing again); a paired, ready service that
// is not connecting; otherwise the setup screen.
Screen choose_screen(const App& app);

// Draws the chosen screen with no item spacing, so every gap is one the screens give.
void draw_screen(App& app, const Palette& palette, Ui& ui, WindowRequests& window);

}  // namespace zelv
