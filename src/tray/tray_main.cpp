#include "tray/tray_main.h"

#include <span>

#include "app/demo_backend.h"
#include "tray/demo_states.h"
#include "tray/tray_switches.h"

namespace zelv {

void tray_main(const std::vector<std::string>& args, const TrayStart& start) {
    const auto switches = read_tray_switches(std::span(args).subspan(args.empty() ? 0 : 1));
    TrayLock lock;
    std::unique_ptr<Backend> backend;
    if (switches.demo) {
        auto demo = std::make_unique<DemoBackend>(start.clock);
        apply_demo_state(*demo, switches.state);
        backend = std::move(demo);
    } else {
        lock = start.take_lock();
        // Another tray runs (or the lock file is out of reach): end quietly.
        if (lock.outcome == TrayLock::Outcome::refused) return;
        backend = start.start_live_backend();
    }
    TrayApp app;
    app.summary = build_tray_summary(app.status, ServiceReach::looking);
    app.backend = std::move(backend);
    app.animate = start.animation_on();
    start.run(std::move(app));
    // The lock is released here, after the loop and its backend are gone.
}

}  // namespace zelv
