#pragma once
// Where the service listens, and the variable that points the programs elsewhere.
#include <string_view>

#include "platform/service_pipe.h"

namespace zelv {

// "\\.\pipe\zelv" on Windows, "/run/zelv.sock" on Linux.
inline constexpr std::string_view SERVICE_PIPE = platform::SERVICE_PIPE_PATH;

// Replaces SERVICE_PIPE when set, whatever its value (an empty one too).
inline constexpr std::string_view PIPE_PATH_VARIABLE = "ZELV_SOCKET";

}  // namespace zelv
