/*
 * Carries user events from posting threads to the handler on the loop's thread. Posts collect in a
 * mutex-guarded queue, and each wake-up gives the handler its cause, then the batch taken from
 * that queue.
 */
#include "platform/loop_core.h"

#include <utility>

namespace zelv::platform {

bool UserEventQueue::post(TrayUserEvent event) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    events_.push_back(std::move(event));
    // Three posts before the next take_all call wake_ once.
    if (!wake_pending_) {
        wake_pending_ = true;
        if (wake_) wake_();
    }
    posted_.notify_one();
    return true;
}

std::deque<TrayUserEvent> UserEventQueue::take_all() {
    std::lock_guard lock(mutex_);
    // Cleared under the same lock that empties the queue, so a later post rouses the loop again.
    wake_pending_ = false;
    return std::exchange(events_, {});
}

void UserEventQueue::close() {
    std::lock_guard lock(mutex_);
    open_ = false;
    events_.clear();
}

bool UserEventQueue::wait(std::optional<SteadyTime> until) {
    std::unique_lock lock(mutex_);
    const auto waiting = [this] { return !events_.empty(); };
    if (!until) {
        posted_.wait(lock, waiting);
        return true;
    }
    // Gives the predicate's value even at the deadline, so an event already queued then still
    // counts.
    return posted_.wait_until(lock, *until, waiting);
}

void LoopRun::wake(WakeCause cause) {
    if (control_.exiting) return;
    handler_.new_events(cause, control_);
    for (auto& event : queue_.take_all()) {
        // An exit requested by one event drops the rest of the batch.
        if (control_.exiting) return;
        handler_.user_event(std::move(event), control_);
    }
}

Outcome run_loop(LoopHandler& handler, UserEventQueue& queue, const WaitForWake& wait) {
    LoopRun run(handler, queue);
    run.wake(WakeCause::start);
    while (!run.exiting()) {
        auto cause = wait(run);
        if (!cause.ok()) {
            queue.close();
            return std::move(cause).error();
        }
        run.wake(*cause);  // nothing, when a wake-up run inside the wait has exited
    }
    queue.close();
    return ok_outcome();
}

}  // namespace zelv::platform
