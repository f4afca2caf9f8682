// The tray with the real system: kept apart, so tests link only the seams they hand in.
#include "backend/live_backend.h"
#include "platform/animation_setting.h"
#include "platform/error_stream.h"
#include "platform/event_loop.h"
#include "tray/tray_loop.h"
#include "tray/tray_main.h"
#include "tray/window_program.h"

namespace zelv {

void tray_main(const std::vector<std::string>& args) {
    const SteadyClock clock;
    const TraySystem system{
        clock,
        platform::create_event_loop,
        // Every action looks at the data folder afresh.
        [] { open_window_program(live_window_program_access()); },
        [] { quit_window_program(live_window_program_access()); },
        platform::write_error_line,
    };
    const TrayStart start{
        clock,
        take_tray_lock,
        // A poll thread that cannot start ends the tray with exit code 0.
        [] { return std::unique_ptr<Backend>(start_live_backend(TRAY_POLL_PERIOD, 0)); },
        platform::client_area_animation_on,
        [&system](TrayApp app) { run_tray(std::move(app), system); },
    };
    tray_main(args, start);
}

}  // namespace zelv
