#include "platform/thread.h"

#include <system_error>
#include <thread>

namespace zelv::platform {

Outcome spawn_thread(const std::string& name, std::function<void()> body) {
    try {
        std::thread([name, body = std::move(body)] {
            if (!name.empty()) set_current_thread_name(name);
            body();
        }).detach();
    } catch (const std::system_error& e) {
        return Error::io(IoKind::other, e.code().value(), e.what());
    }
    return ok_outcome();
}

}  // namespace zelv::platform
