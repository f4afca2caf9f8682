/*
 * Reads the system clock as a FILETIME and converts it to SystemTime.
 */
#include "platform/system_time.h"

#include "platform/win32/filetime.h"

namespace zelv::platform {

SystemTime system_time_now() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return system_time_of(now);
}

}  // namespace zelv::platform
