#pragma once
// Where the service listens, and the variable that points the programs elsewhere.
#include <string_view>

namespace zelv {

#ifdef _WIN32
inline constexpr std::string_view SERVICE_PIPE = "\\\\.\\pipe\\zelv";
#else
inline constexpr std::string_view SERVICE_PIPE = "/run/zelv.sock";
#endif

// Replaces SERVICE_PIPE when set, whatever its value (an empty one too).
inline constexpr std::string_view PIPE_PATH_VARIABLE = "ZELV_SOCKET";

}  // namespace zelv
