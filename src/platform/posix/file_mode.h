#pragma once
// Files in the data folder belong to their user alone.
#include <sys/types.h>

namespace zelv::platform {

inline constexpr mode_t USER_FILE_MODE = 0600;

}  // namespace zelv::platform
