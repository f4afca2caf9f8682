/*
 * Turns a Windows error code into an Error by pairing a coarse IoKind with the system's message
 * and adding the caller's context.
 */
#include "platform/win32/win_error.h"

#include <string>

#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

IoKind kind_of(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED: return IoKind::permission_denied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return IoKind::not_found;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return IoKind::broken_pipe;
    case ERROR_TIMEOUT:
    // The wait functions return this one as their result, so it can arrive as a code too.
    case WAIT_TIMEOUT: return IoKind::timed_out;
    default: return IoKind::other;
    }
}

std::string message_of(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the function writes a pointer into text, hence the cast, and LocalFree
    // must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
    // supplied.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    if (n > 0 && text) out = from_wide(std::wstring_view(text, n));
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    if (out.empty()) out = "system error " + std::to_string(code);
    return out;
}

}  // namespace

Error system_error(std::string_view what, DWORD code) {
    return Error::io(kind_of(code), static_cast<long>(code), message_of(code)).with_context(std::string(what));
}

// Call it right after the failure: another API call in between may replace the thread's error
// code.
Error last_error(std::string_view what) { return system_error(what, GetLastError()); }

}  // namespace zelv::platform
