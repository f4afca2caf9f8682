#include "platform/std_streams.h"

#include <windows.h>

namespace zelv::platform {

bool standard_stream_is_null(StdStream stream) {
    const DWORD which = stream == StdStream::input    ? STD_INPUT_HANDLE
                        : stream == StdStream::output ? STD_OUTPUT_HANDLE
                                                      : STD_ERROR_HANDLE;
    HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
    // The null device is a character device that is not a console.
    DWORD mode = 0;
    return GetFileType(h) == FILE_TYPE_CHAR && !GetConsoleMode(h, &mode);
}

}  // namespace zelv::platform
