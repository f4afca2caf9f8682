#pragma once
// Paths as text: which characters separate folders on this system.
#include <string_view>

namespace zelv::platform {

#ifdef _WIN32
inline constexpr std::string_view PATH_SEPARATORS = "\\/";
#else
inline constexpr std::string_view PATH_SEPARATORS = "/";
#endif

}  // namespace zelv::platform
