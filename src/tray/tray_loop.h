#pragma once
// The tray's event loop: a tick at the start, whenever the planned time comes and after
// each menu action; clicks and menu choices arrive as user events of the same loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/result.h"
#include "platform/event_loop.h"
#include "platform/notify_area.h"
#include "tray/tray_app.h"

namespace zelv {

// The loop never wakes sooner than this after its last wake-up.
inline constexpr Millis MIN_WAKE_GAP{50};

// What the loop needs from outside.
struct TraySystem {
    const Clock& clock;
    std::function<Result<std::unique_ptr<platform::EventLoop>>()> create_loop;
    std::function<void()> open_window;  // show the window program, or start it
    std::function<void()> quit_window;  // tell a running window program to quit
    std::function<void(std::string_view)> report;  // one line on the error stream
    std::function<TrayIcons()> render_icons = render_tray_icons;  // once, when the icon is made
};

// A left click, on release, opens the window program; nothing else does anything.
void forward_tray_click(platform::IconClick click, platform::LoopProxy& proxy);
void forward_menu_event(const std::string& item, platform::LoopProxy& proxy);

// Runs the loop until Quit, then releases the app (the icon goes, the backend closes).
void run_tray(TrayApp app, const TraySystem& system);

}  // namespace zelv
