#include "platform/thread.h"

#include <exception>

#include "core/concat.h"
#include "platform/stop_program.h"
#include "platform/thread_start_impl.h"

namespace zelv::platform {

namespace {

// The edge of every worker thread: nothing may escape it, and a body that gave up leaves
// the program in no known state, so the program stops with the reason.
void run_guarded(const std::string& name, const std::function<void()>& body, int failure_exit_code) {
    std::string reason;
    try {
        body();
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "an unknown exception";
    }
    stop_program(concat(name.empty() ? std::string("a worker thread") : concat("thread ", name), " stopped: ", reason),
                 failure_exit_code);
}

}  // namespace

Outcome spawn_thread(const std::string& name, std::function<void()> body, int failure_exit_code) {
    return start_detached_thread([name, body = std::move(body), failure_exit_code] {
        if (!name.empty()) set_current_thread_name(name);
        run_guarded(name, body, failure_exit_code);
    });
}

}  // namespace zelv::platform
