/*
 * Runs the loop without a window system: each wait sleeps on the queue that proxy() hands out,
 * until it is woken or the resume time comes. The queue is shared, so a proxy may outlive the
 * loop.
 */
#include "platform/event_loop.h"

#include "platform/loop_core.h"
#include "platform/posix/notify_area.h"

namespace zelv::platform {

namespace {

// Waits on the user-event queue alone: nothing else can wake it.
class QueueLoop final : public EventLoop {
public:
    std::shared_ptr<LoopProxy> proxy() override { return queue_; }
    TrayShell& shell() override { return shell_; }

    Outcome run(LoopHandler& handler) override {
        return run_loop(handler, *queue_, [this](LoopRun& run) -> Result<WakeCause> {
            const auto until = run.until();
            queue_->wait(until);
            // The clock decides, not what ended the wait: an event that arrives after the resume
            // time still counts as resume_time_reached.
            if (until && std::chrono::steady_clock::now() >= *until) return WakeCause::resume_time_reached;
            return WakeCause::wait_cancelled;
        });
    }

private:
    std::shared_ptr<UserEventQueue> queue_ = std::make_shared<UserEventQueue>();
    HeadlessTrayShell shell_;
};

}  // namespace

Result<std::unique_ptr<EventLoop>> create_event_loop() {
    return std::unique_ptr<EventLoop>(std::make_unique<QueueLoop>());
}

}  // namespace zelv::platform
