#pragma once
// What every event loop shares, whatever wakes it: the queue of user events posted from
// other threads, and the order in which a wake-up is handed to the handler.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/event_loop.h"

namespace zelv::platform {

class UserEventQueue final : public LoopProxy {
public:
    // wake: called with the queue locked, once per batch of posts, to rouse the loop.
    explicit UserEventQueue(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

    bool post(TrayUserEvent event) override;
    std::deque<TrayUserEvent> take_all();
    // Later posts fail.
    void close();
    // For loops with nothing else to wait on: true when events are waiting, false when the
    // time came first. No time: waits for an event.
    bool wait(std::optional<SteadyTime> until);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<TrayUserEvent> events_;
    std::function<void()> wake_;
    bool wake_pending_ = false;
    bool open_ = true;
};

// One run of a loop: hands every wake-up to the handler, its cause first, then the user
// events that came with it, and keeps what the handler asked for.
class LoopRun {
public:
    LoopRun(LoopHandler& handler, UserEventQueue& queue) : handler_(handler), queue_(queue) {}
    // One wake-up. A wait may also call it from inside, while a modal loop of the system
    // (an open menu) keeps the wait from returning.
    void wake(WakeCause cause);
    // The time the handler asked to wake at last; none: no time set.
    std::optional<SteadyTime> until() const { return control_.until; }
    bool exiting() const { return control_.exiting; }

private:
    struct Control final : LoopControl {
        void wait_until(SteadyTime when) override { until = when; }
        void exit() override { exiting = true; }
        std::optional<SteadyTime> until;
        bool exiting = false;
    };

    LoopHandler& handler_;
    UserEventQueue& queue_;
    Control control_;
};

// Sleeps until run.until() (none: no time set) or until something happens, then tells why it
// woke. It reads the time afresh after any wake-up it ran from inside.
using WaitForWake = std::function<Result<WakeCause>(LoopRun& run)>;

// Runs a loop: the start, then a wake-up for every return of `wait`, until a handler exits
// or waiting fails. The queue is closed on return.
Outcome run_loop(LoopHandler& handler, UserEventQueue& queue, const WaitForWake& wait);

}  // namespace zelv::platform
