#pragma once
// The palette of this frame: the user's choice, or the system's theme under System.
#include "app/app.h"
#include "platform/window_host.h"
#include "ui/palette.h"

namespace zelv {

// Under System, a system that reports nothing gets the dark palette.
const Palette& choose_palette(ThemeChoice choice, platform::SystemTheme system);

}  // namespace zelv
