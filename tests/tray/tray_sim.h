#pragma once
// A simulated loop for the tray: a fake clock, a notification area that writes down what it
// is handed, and a backend that hands out prepared statuses. Time moves only from one
// wake-up or scripted happening to the next, so long runs take no time.
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/backend.h"
#include "platform/event_loop.h"
#include "platform/loop_core.h"
#include "platform/notify_area.h"
#include "support/fake_clock.h"
#include "tray/tray_icon.h"

namespace zelv::testing {

// The icon set, rendered once for all tests.
const TrayIcons& rendered_icons();

// "off", "alert", "connected", "connecting 0".."connecting 7", "connected 0".."connected 7".
std::string icon_name(std::span<const std::uint8_t> pixels);

class FakeShell final : public platform::TrayShell {
public:
    // Every change handed over after the icon was added, in order: "image connected 1",
    // "tooltip ...", "text 1 ...", "enabled 3 yes".
    std::vector<std::string> log;
    struct Item {
        std::string text;
        bool enabled = false;
    };
    std::vector<std::string> menu_layout;  // item texts at creation, "-" for a separator
    std::map<std::string, Item> items;     // by identity
    std::string icon_added;                // "tooltip | image" when the icon was added
    bool icon_present = false;
    int refuse_append_at = -1;  // the n-th append (0 first) is refused
    bool refuse_icon = false;
    std::function<void(platform::IconClick)> click;
    std::function<void(const std::string&)> choose;

    std::vector<std::string> take_log() { return std::exchange(log, {}); }

    Result<std::unique_ptr<platform::TrayMenu>> create_menu() override;
    Result<std::unique_ptr<platform::TrayImage>> create_image(std::span<const std::uint8_t> pixels) override;
    Result<std::unique_ptr<platform::TrayIcon>> add_icon(std::string_view tooltip, const platform::TrayImage& image,
                                                         platform::TrayMenu& menu) override;
    void on_icon_click(std::function<void(platform::IconClick)> handler) override { click = std::move(handler); }
    void on_menu_item(std::function<void(const std::string&)> handler) override { choose = std::move(handler); }

    int appends = 0;
};

// What a simulated run does besides ticking, and what it saw.
struct SimScript {
    SteadyTime end;  // the run fails with "simulation over" when it would wake at or after this
    std::multimap<SteadyTime, std::function<void()>> happenings;  // clicks, menu choices, new statuses
    std::vector<SteadyTime> wakes;  // every new-events step after the start
};

// Runs the real loop order over a fake clock: time jumps to the next wake-up or happening.
class SimLoop final : public platform::EventLoop {
public:
    SimLoop(FakeClock& clock, FakeShell& shell, SimScript& script) : clock_(clock), shell_(shell), script_(script) {}

    std::shared_ptr<platform::LoopProxy> proxy() override { return queue_; }
    platform::TrayShell& shell() override { return shell_; }
    Outcome run(platform::LoopHandler& handler) override;

private:
    FakeClock& clock_;
    FakeShell& shell_;
    SimScript& script_;
    std::shared_ptr<platform::UserEventQueue> queue_ = std::make_shared<platform::UserEventQueue>();
};

// What the fake backend is given and what it saw; outlives the backend.
struct BackendState {
    std::deque<Status> statuses;  // a tick takes them all
    ServiceReach reach = ServiceReach::ready;
    std::deque<ServiceEvent> events;
    std::vector<ServiceCommand> sent;
    int ticks = 0;  // reach reads: one per tick
    bool released = false;
};

class FakeBackend final : public Backend {
public:
    explicit FakeBackend(BackendState& state) : state_(state) {}
    ~FakeBackend() override { state_.released = true; }

    std::optional<Status> take_status() override;
    void send(ServiceCommand command) override { state_.sent.push_back(std::move(command)); }
    ServiceReach service_state() override {
        ++state_.ticks;
        return state_.reach;
    }
    std::optional<ServiceEvent> pop_event() override;
    void install() override {}
    void remove() override {}
    std::optional<std::string> uninstall_hint() override { return std::nullopt; }
    std::vector<std::string> other_vpns() override { return {}; }

private:
    BackendState& state_;
};

}  // namespace zelv::testing
