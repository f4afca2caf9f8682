// The window program with the real system: kept apart, so tests link only the seams they
// hand in.
#include "app/data_folder.h"
#include "app/inbox.h"
#include "app/instance_lock.h"
#include "backend/live_backend.h"
#include "backend/vpn_watch.h"
#include "platform/animation_setting.h"
#include "platform/elevation.h"
#include "platform/env.h"
#include "platform/error_stream.h"
#include "platform/explorer_start.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/period_wait.h"
#include "platform/program_path.h"
#include "platform/start_program.h"
#include "platform/user_folders.h"
#include "platform/window/runner.h"
#include "window/app_main.h"
#include "window/app_window.h"
#include "window/frame_report.h"

namespace zelv {

namespace {

// The window's title, its class and the toolkit's application name.
constexpr std::string_view APP_NAME = "Zelvane";

platform::WindowOptions window_options() {
    return {std::string(APP_NAME), std::string(APP_NAME), {440, 820}, {380, 560}};  // points
}

// The window, reporting each frame to the file a test named (see frame_report.h).
Outcome run_app_window(std::unique_ptr<App> app, const std::optional<std::string>& report, const Clock& clock) {
    // Owns the App for the whole run. run_window takes the window by reference, so it has to live
    // here until that call returns; reporting wraps it and is declared after it, so it is
    // destroyed first.
    AppWindow window(std::move(app));
    // An unset variable and one set to nothing mean the same: no report, and the window runs
    // without the wrapper.
    if (!report || report->empty()) return platform::run_window(APP_NAME, window_options(), window);
    // The path is converted once and the lambda keeps its own copy. The result of an append is
    // dropped, so a report that cannot be written does not stop the window.
    FrameReport reporting(window, clock, [file = platform::path_from_utf8(*report)](std::string_view lines) {
        (void)platform::append_to_file(file, lines);
    });
    return platform::run_window(APP_NAME, window_options(), reporting);
}

}  // namespace

// Fills an AppStart with the platform's real functions and hands it to the overload that takes
// one. The lambdas are there to fix a signature, drop a result or bind the clock.
int app_main(const std::vector<std::string>& args) {
    // Must outlive start: two of the lambdas below hold it by reference and are called while the
    // window program runs.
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
        .take_window_lock =
            [&clock](const std::filesystem::path& file) { return lock_with_patience(file, clock, platform::wait_period); },
        .try_lock_file = platform::try_lock_file,
        .append_inbox = [](const std::filesystem::path& folder,
                           std::string_view command) { return append_inbox_command(folder, command); },
        .drain_inbox = [](const std::filesystem::path& folder) { return drain_inbox(folder); },
        .start_live_backend =
            [] {
                // A poll thread that cannot start ends the program with exit code 1.
                auto live = start_live_backend(WINDOW_POLL_PERIOD, 1);
                // Taken before live is moved into the result, as live cannot be asked for it
                // afterwards.
                SharedHandle shared = live->shared_state();
                return LiveStart{std::move(live), std::move(shared)};
            },
        .start_vpn_watch = [](SharedHandle shared) { (void)start_vpn_watch(std::move(shared)); },
        .animation_on = platform::client_area_animation_on,
        .error_line = platform::write_error_line,
        .run =
            [&clock, report = platform::get_env(std::string(FRAME_REPORT_VARIABLE))](std::unique_ptr<App> app) {
                // The variable was read once, when start was built, so a later change of the
                // environment has no effect. The lambda keeps report and gives the App away.
                return run_app_window(std::move(app), report, clock);
            },
    };
    // The overload with two arguments, not a call to itself.
    return app_main(args, start);
}

}  // namespace zelv
