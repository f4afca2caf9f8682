#pragma once
// "Zelvane is removed": what is left to do, and "Close", which ends the program.
#include <string_view>

#include "ui/palette.h"
#include "ui/screens/window_requests.h"
#include "ui/ui.h"

namespace zelv {

class App;

// The last step is the system's own: its settings on Windows, dragging the app away elsewhere.
#ifdef _WIN32
inline constexpr std::string_view REMOVED_BODY =
    "Your internet is back as it was. To finish, open Settings, then Apps, and uninstall Zelvane.";
#else
inline constexpr std::string_view REMOVED_BODY =
    "Your internet is back as it was. To finish, open Applications and drag Zelvane to the Trash.";
#endif

void draw_removed_screen(App& app, const Palette& palette, Ui& ui, WindowRequests& window);

}  // namespace zelv
