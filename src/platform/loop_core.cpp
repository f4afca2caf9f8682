#include "platform/loop_core.h"

#include <utility>

namespace zelv::platform {

bool UserEventQueue::post(TrayUserEvent event) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    events_.push_back(std::move(event));
    if (!wake_pending_) {
        wake_pending_ = true;
        if (wake_) wake_();
    }
    posted_.notify_one();
    return true;
}

std::deque<TrayUserEvent> UserEventQueue::take_all() {
    std::lock_guard lock(mutex_);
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
    return posted_.wait_until(lock, *until, waiting);
}

namespace {

class Control final : public LoopControl {
public:
    void wait_until(SteadyTime when) override { until = when; }
    void exit() override { exiting = true; }

    std::optional<SteadyTime> until;
    bool exiting = false;
};

void deliver(LoopHandler& handler, UserEventQueue& queue, Control& control) {
    for (auto& event : queue.take_all()) {
        if (control.exiting) return;
        handler.user_event(std::move(event), control);
    }
}

}  // namespace

Outcome run_loop(LoopHandler& handler, UserEventQueue& queue, const WaitForWake& wait) {
    Control control;
    handler.new_events(WakeCause::start, control);
    if (!control.exiting) deliver(handler, queue, control);
    while (!control.exiting) {
        auto cause = wait(control.until);
        if (!cause.ok()) {
            queue.close();
            return std::move(cause).error();
        }
        handler.new_events(*cause, control);
        if (!control.exiting) deliver(handler, queue, control);
    }
    queue.close();
    return ok_outcome();
}

}  // namespace zelv::platform
