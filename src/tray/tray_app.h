#pragma once
// The tray's state while its loop runs, and the tick that brings icon, tooltip and menu up
// to date with the backend.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/backend.h"
#include "core/clock.h"
#include "platform/event_loop.h"
#include "platform/notify_area.h"
#include "tray/tray_icon.h"
#include "tray/tray_schedule.h"
#include "tray/tray_summary.h"

namespace zelv {

inline constexpr std::string_view NO_TRAFFIC = "No traffic";

// The rendered icons, converted once into the notification area's images.
class TrayImages {
public:
    static Result<TrayImages> create(platform::TrayShell& shell, TrayIcons icons);
    const platform::TrayImage& image_for(const IconChoice& choice) const;

private:
    std::unique_ptr<TrayIcons> icons_;  // the images are found by the pixels icon_for picks
    std::vector<std::pair<const void*, std::unique_ptr<platform::TrayImage>>> images_;
};

// The icon with its menu. The icon is released first: it refers to the menu.
struct TrayUi {
    std::unique_ptr<platform::TrayMenu> tray_menu;
    TrayImages icons;
    std::unique_ptr<platform::TrayIcon> tray_icon;
    // Menu item identities, top to bottom (a separator between traffic and action).
    std::string title_item;
    std::string traffic_item;
    std::string action_item;
    std::string open_item;
    std::string quit_item;
    std::optional<IconChoice> last_icon;  // none until the first image is handed over
    std::string last_tooltip;
};

struct TrayApp {
    Status status;
    TraySummary summary;
    std::unique_ptr<Backend> backend;
    std::uint64_t tick_count = 0;
    bool animate = true;
    std::shared_ptr<platform::LoopProxy> proxy;
    std::optional<TrayUi> ui;  // none until the loop starts, and when no icon could be made
    SteadyTime next_tick{};
};

// Makes the menu, the images (rendered by `render`) and the icon. None when the menu cannot
// be made (silently) or the icon cannot ("zelvane: no tray: ..." is reported).
std::optional<TrayUi> build_tray_ui(platform::TrayShell& shell, const std::function<TrayIcons()>& render,
                                    const std::function<void(std::string_view)>& report);

// Takes every new status (the last counts) and drops the events, rebuilds the summary,
// plans the next tick, and hands the notification area only what changed.
void tray_tick(TrayApp& app, SteadyTime now);

}  // namespace zelv
