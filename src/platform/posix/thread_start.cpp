/*
 * Starts a std::thread and turns the exception of a failed start into an error value.
 */
#include <system_error>
#include <thread>

#include "platform/thread_start_impl.h"

namespace zelv::platform {

Outcome start_detached_thread(std::function<void()> body) {
    try {
        // Without detach, destroying the still joinable temporary would call std::terminate.
        std::thread(std::move(body)).detach();
    } catch (const std::system_error& e) {
        return Error::io(IoKind::other, e.code().value(), e.what());
    }
    return ok_outcome();
}

}  // namespace zelv::platform
