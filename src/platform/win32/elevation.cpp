/*
 * Asks the process's own token whether it runs elevated; a token that cannot be opened or queried
 * counts as not elevated.
 */
#include "platform/elevation.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace zelv::platform {

bool process_elevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const UniqueHandle owned(token);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)) return false;
    return elevation.TokenIsElevated != 0;
}

}  // namespace zelv::platform
