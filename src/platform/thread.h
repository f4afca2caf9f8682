#pragma once
// Worker threads: started detached, named for debuggers and crash reports.
#include <functional>
#include <string>

#include "core/result.h"

namespace zelv::platform {

// Starts `body` on a new detached thread that carries `name` (none when empty). An error
// when the system cannot start a thread; `body` is then released unrun. An exception that
// escapes `body` stops the program with one "zelvane: " line and `failure_exit_code`.
Outcome spawn_thread(const std::string& name, std::function<void()> body, int failure_exit_code);

// Names the calling thread; at most 15 bytes are kept on Linux.
void set_current_thread_name(const std::string& name);

// The calling thread's name, empty when it has none or the system cannot say.
std::string current_thread_name();

}  // namespace zelv::platform
