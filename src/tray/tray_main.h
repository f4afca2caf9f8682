#pragma once
// The whole start of the tray program: the command line, demo or live backend, the single
// tray lock, the animation setting, then the loop. Every path ends with exit code 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "core/clock.h"
#include "tray/tray_app.h"
#include "tray/tray_lock.h"

namespace zelv {

inline constexpr Millis TRAY_POLL_PERIOD{1000};

// What the start needs from outside.
struct TrayStart {
    const Clock& clock;  // outlives the run
    std::function<TrayLock()> take_lock;
    std::function<std::unique_ptr<Backend>()> start_live_backend;
    std::function<bool()> animation_on;
    std::function<void(TrayApp)> run;  // returns when the loop has ended
};

// args: the whole command line, program name first.
void tray_main(const std::vector<std::string>& args, const TrayStart& start);

// With the real system.
void tray_main(const std::vector<std::string>& args);

}  // namespace zelv
