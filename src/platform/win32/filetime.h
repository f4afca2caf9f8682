/*
 * Joins a FILETIME's two 32-bit halves into one tick count: high 1 and low 5 give 4294967301.
 */
#pragma once
#include <windows.h>

#include "platform/system_time.h"

namespace zelv::platform {

inline SystemTime system_time_of(const FILETIME& t) {
    const auto units = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return SystemTime{SystemTicks(static_cast<std::int64_t>(units))};
}

}  // namespace zelv::platform
