#pragma once
// The whole start of the window program, in one pass on the main thread: the command line,
// the hop out of an elevated start, one window program per user (a second start hands its
// link or "show" to the running one and ends), the stale inbox, the tray, the backend, the
// App, then the window. Exit code 0, or 1 when the window cannot run.
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/clock.h"
#include "window/start_system.h"

namespace zelv {

inline constexpr Millis WINDOW_POLL_PERIOD{500};

// The finished App, moved to the heap, as the window run takes it.
std::unique_ptr<App> make_app(App app);

// args: the whole command line, program name first.
int app_main(const std::vector<std::string>& args, const AppStart& start);

// With the real system.
int app_main(const std::vector<std::string>& args);

}  // namespace zelv
