#pragma once
// The tray's event loop: one loop on the main thread that wakes at a set time or when
// something happens, and takes user events posted from any thread.
#include <cstdint>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

class TrayShell;

// Why the loop woke up.
enum class WakeCause : std::uint8_t {
    start,                // the loop has just started
    resume_time_reached,  // the time set with wait_until has come
    wait_cancelled,       // something else woke it (a user event, a system message)
};

// What the user did with the icon or its menu.
struct TrayUserEvent {
    enum class Kind : std::uint8_t { open, menu };
    Kind kind = Kind::open;
    std::string item;  // the chosen menu item's identity; empty for open
    bool operator==(const TrayUserEvent&) const = default;
};

// Posts user events into the loop. Safe from any thread; false once the loop has ended.
class LoopProxy {
public:
    virtual ~LoopProxy() = default;
    virtual bool post(TrayUserEvent event) = 0;
};

// What a handler may tell the loop while it runs.
class LoopControl {
public:
    virtual ~LoopControl() = default;
    // Sleep until this time unless something happens first; replaces the earlier time.
    virtual void wait_until(SteadyTime when) = 0;
    // End the loop once the current handler returns; later user events are dropped.
    virtual void exit() = 0;
};

class LoopHandler {
public:
    virtual ~LoopHandler() = default;
    // Runs first on every wake-up, before the user events that came with it.
    virtual void new_events(WakeCause cause, LoopControl& loop) = 0;
    virtual void user_event(TrayUserEvent event, LoopControl& loop) = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    virtual std::shared_ptr<LoopProxy> proxy() = 0;
    // The notification area, reached through this loop; used on the loop's thread only.
    virtual TrayShell& shell() = 0;
    // Runs until a handler calls exit(). An error when the loop fails while it runs.
    virtual Outcome run(LoopHandler& handler) = 0;
};

// Creates the loop on the calling thread, which must be the one that runs it.
Result<std::unique_ptr<EventLoop>> create_event_loop();

}  // namespace zelv::platform
