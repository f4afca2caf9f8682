#include "platform/child_process.h"

#include <utility>

namespace zelv::platform {

// Starting and stopping are the system's; owning the process is the same everywhere.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : native_(std::exchange(other.native_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        stop();
        native_ = std::exchange(other.native_, 0);
    }
    return *this;
}

ChildProcess::~ChildProcess() { stop(); }

}  // namespace zelv::platform
