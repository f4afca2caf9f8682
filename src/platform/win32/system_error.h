#pragma once
// Windows error codes as Error values.
#include <string>

#include "core/error.h"

namespace zelv::platform {

// The error for `code`, with the system's own description and a context line.
Error windows_error(unsigned long code, std::string context);
// The same for GetLastError(), read first thing.
Error last_windows_error(std::string context);

}  // namespace zelv::platform
