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

// Sleeps until the given time (none: no time set), then tells why it woke.
using WaitForWake = std::function<Result<WakeCause>(std::optional<SteadyTime> until)>;

// Runs a loop: the start, then for every wake-up its cause followed by the user events that
// came with it, until a handler exits or waiting fails. The queue is closed on return.
Outcome run_loop(LoopHandler& handler, UserEventQueue& queue, const WaitForWake& wait);

}  // namespace zelv::platform
