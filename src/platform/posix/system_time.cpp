/*
 * Reads the real-time clock and converts it to SystemTime's ticks since 1601.
 */
#include "platform/system_time.h"

#include "platform/posix/unix_time.h"

namespace zelv::platform {

SystemTime system_time_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return system_time_of(now);
}

}  // namespace zelv::platform
