#pragma once
// GetLastError() codes as Errors with their I/O kind and the system's text.
#include <windows.h>

#include <string>

#include "core/error.h"

namespace zelv::platform {

IoKind io_kind_of_win32(DWORD code);
Error win32_error(DWORD code);
// The same with a context line around it.
Error windows_error(unsigned long code, std::string context);
// The same for GetLastError(), read first thing.
Error last_windows_error(std::string context);

}  // namespace zelv::platform
