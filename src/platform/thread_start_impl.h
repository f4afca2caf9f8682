#pragma once
// The system's own start of a detached thread, under spawn_thread's guard and naming.
#include <functional>

#include "core/result.h"

namespace zelv::platform {

// Runs `body` on a new thread that nobody joins. An error when the system cannot start one;
// `body` is then released unrun.
Outcome start_detached_thread(std::function<void()> body);

}  // namespace zelv::platform
