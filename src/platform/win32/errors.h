#pragma once
// GetLastError() codes as Errors with their I/O kind and the system's text.
#include <windows.h>

#include "core/error.h"

namespace zelv::platform {

IoKind io_kind_of_win32(DWORD code);
Error win32_error(DWORD code);

}  // namespace zelv::platform
