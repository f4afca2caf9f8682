#pragma once
// What a new user sees first: the welcome or invite, the helper service to install, the
// pairing form, the main button that follows the setup flow and the progress of a pairing.
#include <string_view>

#include "core/clock.h"
#include "ui/kit.h"
#include "ui/link_opener.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// After this long in Connecting the screen says the network may be in the way.
inline constexpr Millis SLOW_CONNECT_AFTER{20'000};

// The screen's title for the App as it is.
std::string_view setup_title(const App& app);

// The main button's words and look, following the setup flow.
struct MainButton {
    std::string_view text;
    ButtonStyle style = ButtonStyle::Primary;
    bool operator==(const MainButton&) const = default;
};
MainButton main_button(const App& app);

// The legal links open their pages through `opener`.
void draw_setup_screen(App& app, const Palette& palette, Ui& ui, LinkOpener& opener);

}  // namespace zelv
