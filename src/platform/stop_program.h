#pragma once
// The end of the program when it cannot go on (a worker thread that cannot start).
#include <string_view>

namespace zelv::platform {

// Writes "zelvane: {line}" to standard error and ends the process at once with `exit_code`.
[[noreturn]] void stop_program(std::string_view line, int exit_code);

}  // namespace zelv::platform
