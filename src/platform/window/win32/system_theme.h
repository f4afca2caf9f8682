#pragma once
// The user's choice of light or dark apps (Settings, Personalisation, Colours).
#include "platform/window_host.h"

namespace zelv::platform {

// AppsUseLightTheme of the current user: 0 dark, any other value light; none when the value
// is missing or cannot be read.
SystemTheme read_system_theme();

}  // namespace zelv::platform
