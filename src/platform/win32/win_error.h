#pragma once
// A Windows error code as an Error, with the system's own wording.
#include <windows.h>

#include <string_view>

#include "core/error.h"

namespace zelv::platform {

// "what: <system message>", with the code and its kind at the root.
Error system_error(std::string_view what, DWORD code);
// The same for GetLastError().
Error last_error(std::string_view what);

}  // namespace zelv::platform
