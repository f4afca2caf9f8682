#include "window/app_main.h"

#include <span>
#include <utility>

#include "app/data_folder.h"
#include "app/demo_start.h"
#include "app/inbox.h"
#include "window/elevation_hop.h"
#include "window/start_switches.h"
#include "window/tray_start.h"

namespace zelv {

namespace {

// The lock of the only window program, or none without a data folder. No lock where a
// data folder exists means another window program runs.
struct Instance {
    std::optional<std::filesystem::path> data_folder;
    std::optional<platform::FileLock> lock;
    bool second() const { return data_folder && !lock; }
};

Instance claim_single_instance(const std::optional<std::filesystem::path>& hints, const AppStart& start) {
    Instance instance{data_folder_of(hints), std::nullopt};
    if (!instance.data_folder) return instance;
    start.create_folders(*instance.data_folder);
    instance.lock = start.take_window_lock(lock_file_path(*instance.data_folder, WINDOW_PROGRAM_WORD));
    return instance;
}

// A second start: the running window program gets the link, or "show".
void hand_off(const std::filesystem::path& data_folder, const StartSwitches& switches, const AppStart& start) {
    const std::string_view command = switches.invite ? std::string_view(*switches.invite) : INBOX_SHOW;
    if (const Outcome written = start.append_inbox(data_folder, command); !written) {
        start.error_line("zelvane: " + written.error().to_string());
    }
}

}  // namespace

std::unique_ptr<App> make_app(App app) { return std::make_unique<App>(std::move(app)); }

int app_main(const std::vector<std::string>& args, const AppStart& start) {
    const auto switches = read_start_switches(std::span(args).subspan(args.empty() ? 0 : 1));
    if (!switches.demo && hop_out_of_elevation(switches.invite, start)) return 0;

    const auto hints = start.hints_path();
    Instance instance;
    std::unique_ptr<Backend> backend;
    if (switches.demo) {
        backend = make_window_demo(start.clock, switches.demo_shape);
    } else {
        instance = claim_single_instance(hints, start);
        if (instance.second()) {
            hand_off(*instance.data_folder, switches, start);
            return 0;
        }
        // Commands left from earlier runs are not applied.
        if (instance.data_folder) (void)start.drain_inbox(*instance.data_folder);
        start_tray_unless_running(instance.data_folder, start);
        LiveStart live = start.start_live_backend();
        start.start_vpn_watch(live.shared);
        backend = std::move(live.backend);
    }

    App app(std::move(backend), start.clock);
    app.theme_choice = switches.theme;
    app.poll_backend();
    app.animate = start.animation_on();
    app.hints_file = hints;
    app.hints_seen = hints && start.file_information(*hints);
    app.live = !switches.demo;
    if (switches.invite) app.apply_invite(*switches.invite);

    const Outcome ran = start.run(make_app(std::move(app)));
    instance.lock.reset();  // after the window and its App are gone
    if (!ran) {
        start.error_line("Error: " + ran.error().to_string());
        return 1;
    }
    return 0;
}

}  // namespace zelv
