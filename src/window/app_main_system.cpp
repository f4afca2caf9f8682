// The window program with the real system: kept apart, so tests link only the seams they
// hand in.
#include "app/data_folder.h"
#include "app/inbox.h"
#include "backend/live_backend.h"
#include "backend/vpn_watch.h"
#include "platform/animation_setting.h"
#include "platform/elevation.h"
#include "platform/error_stream.h"
#include "platform/explorer_start.h"
#include "platform/files.h"
#include "platform/program_path.h"
#include "platform/start_program.h"
#include "platform/user_folders.h"
#include "window/app_main.h"

namespace zelv {

// Fills the table of system calls with the real ones and hands it to the two-argument overload,
// which does the whole start and gives the exit code. Nothing is called while the table is filled:
// each entry runs only when that overload reaches its step.
int app_main(const std::vector<std::string>& args) {
    // AppStart keeps a reference to the clock, so the clock is declared first; locals go in
    // reverse order, and it outlives `start`.
    const SteadyClock clock;
    const AppStart start{
        .clock = clock,
        .process_elevated = platform::process_elevated,
        .system_time = platform::system_time_now,
        .temporary_folder = platform::temporary_folder,
        .create_or_truncate = platform::create_or_truncate,
        .start_explorer = platform::start_explorer,
        .file_information = platform::file_information,
        .own_program_path = platform::own_program_path,
        .start_detached = [](const std::filesystem::path& program) { return platform::start_detached(program); },
        .hints_path = hints_path,
        .create_folders = [](const std::filesystem::path& folder) { (void)platform::create_folders(folder); },
        .take_window_lock = platform::try_lock_file,
        .try_lock_file = platform::try_lock_file,
        .append_inbox = [](const std::filesystem::path& folder,
                           std::string_view command) { return append_inbox_command(folder, command); },
        .drain_inbox = [](const std::filesystem::path& folder) { return drain_inbox(folder); },
        .start_live_backend =
            [] {
                // A poll thread that cannot start ends the program with exit code 1.
                auto live = start_live_backend(WINDOW_POLL_PERIOD, 1);
                // Taken before the return, because a braced list is evaluated left to right: by
                // the time the second member is filled, `live` has been moved from and is null.
                SharedHandle shared = live->shared_state();
                return LiveStart{std::move(live), std::move(shared)};
            },
        .start_vpn_watch = [](SharedHandle shared) { (void)start_vpn_watch(std::move(shared)); },
        .animation_on = platform::client_area_animation_on,
        .error_line = platform::write_error_line,
        // The window runner and the frame update come next.
        .run = [](std::unique_ptr<App>) -> Outcome { return Error::message("the window is not built yet"); },
    };
    // Two arguments select the overload that takes the seams; with `args` alone this would call
    // itself without end.
    return app_main(args, start);
}

}  // namespace zelv
