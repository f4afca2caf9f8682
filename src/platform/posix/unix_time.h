#pragma once
// Unix time (since 1970) in the 1601-based units of SystemTime.
#include <ctime>

#include "platform/system_time.h"

namespace zelv::platform {

// Seconds from 1601-01-01 to 1970-01-01.
inline constexpr std::int64_t UNIX_EPOCH_SINCE_1601_S = 11'644'473'600;

inline SystemTime system_time_of(const timespec& unix_time) {
    return SystemTime{std::chrono::seconds(unix_time.tv_sec + UNIX_EPOCH_SINCE_1601_S) +
                      std::chrono::duration_cast<SystemTicks>(std::chrono::nanoseconds(unix_time.tv_nsec))};
}

}  // namespace zelv::platform
