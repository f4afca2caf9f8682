/*
 * Compares device numbers to tell whether a stream is the null device, whatever path it was opened
 * by. A closed descriptor fails fstat and gives false.
 */
#include "platform/std_streams.h"

#include <sys/stat.h>

namespace zelv::platform {

bool standard_stream_is_null(StdStream stream) {
    struct stat info, null_device;
    const int fd = stream == StdStream::input ? 0 : stream == StdStream::output ? 1 : 2;
    if (::fstat(fd, &info) != 0 || ::stat("/dev/null", &null_device) != 0) return false;
    return S_ISCHR(info.st_mode) && info.st_rdev == null_device.st_rdev;
}

}  // namespace zelv::platform
