#include "tray/tray_loop.h"

#include <algorithm>

namespace zelv {

using platform::TrayUserEvent;

void forward_tray_click(platform::IconClick click, platform::LoopProxy& proxy) {
    if (click == platform::IconClick{platform::MouseButton::left, platform::ButtonAction::released}) {
        (void)proxy.post({TrayUserEvent::Kind::open, ""});
    }
}

void forward_menu_event(const std::string& item, platform::LoopProxy& proxy) {
    (void)proxy.post({TrayUserEvent::Kind::menu, item});
}

namespace {

// The loop's handler: all real work happens here, on the loop's thread.
class TrayHandler final : public platform::LoopHandler {
public:
    TrayHandler(TrayApp& app, platform::TrayShell& shell, const TraySystem& system)
        : app_(app), shell_(shell), system_(system) {}
    void new_events(platform::WakeCause cause, platform::LoopControl& loop) override;
    void user_event(TrayUserEvent event, platform::LoopControl& loop) override;

private:
    TrayApp& app_;
    platform::TrayShell& shell_;
    const TraySystem& system_;
};

void TrayHandler::new_events(platform::WakeCause cause, platform::LoopControl& loop) {
    switch (cause) {
    case platform::WakeCause::start:
        app_.ui = build_tray_ui(shell_, system_.render_icons, system_.report);
        shell_.on_menu_item([proxy = app_.proxy](const std::string& item) { forward_menu_event(item, *proxy); });
        shell_.on_icon_click([proxy = app_.proxy](platform::IconClick click) { forward_tray_click(click, *proxy); });
        tray_tick(app_, system_.clock.now());
        break;
    case platform::WakeCause::resume_time_reached:
        tray_tick(app_, system_.clock.now());
        break;
    case platform::WakeCause::wait_cancelled:
        break;
    }
    // Only here: a tick run by a user event later in this wake-up moves next_tick, not the
    // wake-up already set.
    loop.wait_until(std::max(app_.next_tick, system_.clock.now() + MIN_WAKE_GAP));
}

void TrayHandler::user_event(TrayUserEvent event, platform::LoopControl& loop) {
    if (!app_.ui) return;
    const TrayUi& ui = *app_.ui;
    if (event.kind == TrayUserEvent::Kind::open || event.item == ui.open_item) {
        system_.open_window();
        tray_tick(app_, system_.clock.now());
    } else if (event.item == ui.action_item) {
        // A late click: the action may have gone since the menu was opened.
        if (app_.summary.action) app_.backend->send(*app_.summary.action);
        tray_tick(app_, system_.clock.now());
    } else if (event.item == ui.quit_item) {
        system_.quit_window();
        loop.exit();
    }
}

}  // namespace

void run_tray(TrayApp app, const TraySystem& system) {
    auto loop = system.create_loop();
    if (!loop.ok()) {
        system.report("zelvane: no event loop: " + loop.error().to_string());
        return;
    }
    // Declared after the loop, so released before it: the icon needs the loop's window.
    TrayApp running = std::move(app);
    running.proxy = (*loop)->proxy();
    running.ui.reset();
    running.next_tick = system.clock.now();
    TrayHandler handler(running, (*loop)->shell(), system);
    if (auto ran = (*loop)->run(handler); !ran.ok()) system.report("zelvane: " + ran.error().to_string());
}

}  // namespace zelv
