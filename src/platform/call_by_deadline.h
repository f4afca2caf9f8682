#pragma once
// A blocking system call that has no time limit of its own, given one.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/clock.h"
#include "core/result.h"
#include "platform/thread.h"

namespace zelv::platform {

// Runs `call` on a thread of its own and waits for it until `deadline`. When the deadline
// comes first, `cancel` (if any) is called to ask the call to end early, and the call is
// left to finish on its own thread, which then releases what it gave: the caller gets the
// kind timed_out. An error too when no thread can be started. `call` must not throw.
template <class T>
Result<T> call_by_deadline(std::function<T()> call, const std::function<void()>& cancel, SteadyTime deadline) {
    struct Pending {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<T> result;
    };
    auto pending = std::make_shared<Pending>();
    // Whichever of the two lets go of `pending` last releases the result. The exit code is
    // for a call that throws, which the caller promises does not happen.
    Outcome started = spawn_thread(
        "",
        [pending, call = std::move(call)] {
            T value = call();
            std::lock_guard lock(pending->mutex);
            pending->result.emplace(std::move(value));
            pending->finished.notify_all();
        },
        1);
    if (!started) return std::move(started).error();
    std::unique_lock lock(pending->mutex);
    const auto done = [&] { return pending->result.has_value(); };
    if (deadline == SteadyTime::max()) {
        pending->finished.wait(lock, done);
    } else if (!pending->finished.wait_until(lock, deadline, done)) {
        lock.unlock();
        if (cancel) cancel();
        return Error::io(IoKind::timed_out, 0, "timed out");
    }
    return std::move(*pending->result);
}

}  // namespace zelv::platform
