/*
 * Turns a Windows error code into an Error that carries a portable kind, the code itself and a
 * readable text. kind_of picks the kind and describe the text; windows_error joins them and adds
 * the caller's context. last_windows_error takes the same path with the calling thread's last
 * code.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

// Sharing and lock violations count as permission_denied, so the kind alone does not tell a file
// in use from missing rights.
IoKind kind_of(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
        return IoKind::permission_denied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return IoKind::not_found;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
        return IoKind::broken_pipe;
    case ERROR_OPERATION_ABORTED:
        return IoKind::interrupted;
    case ERROR_INVALID_DATA:
        return IoKind::invalid_data;
    case WAIT_TIMEOUT:
    case ERROR_SEM_TIMEOUT:
        return IoKind::timed_out;
    default:
        return IoKind::other;
    }
}

std::string describe(DWORD code) {
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in the pointer, hence the cast;
    // LocalFree must release it.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = n && text ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
    // On an English system code 5 gives "Access is denied. (error 5)"; a code without a text gives
    // just "error" and its number.
    if (wide.empty()) return "error " + std::to_string(code);
    return from_wide(wide) + " (error " + std::to_string(code) + ")";
}

}  // namespace

Error windows_error(unsigned long code, std::string context) {
    return Error::io(kind_of(code), static_cast<long>(code), describe(code)).with_context(std::move(context));
}

Error last_windows_error(std::string context) { return windows_error(GetLastError(), std::move(context)); }

}  // namespace zelv::platform
