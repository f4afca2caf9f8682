/*
 * Turns a Windows error code into an Error that carries an I/O kind for callers to branch on, the
 * raw code and a readable message. The message joins the caller's description with the system's
 * own text for the code.
 */
#include "platform/win32/os_error.h"

#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

std::string system_text(DWORD code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, hence the LocalFree below. Inserts stay unexpanded, because
    // no arguments are supplied for placeholders such as %1.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring w = n && text ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    // System texts end in a full stop and a line break: "Access is denied.\r\n" becomes "Access is
    // denied".
    while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ' || w.back() == L'.')) {
        w.pop_back();
    }
    if (w.empty()) return "error " + std::to_string(code);
    return from_wide(w);
}

}  // namespace

Error win32_error(DWORD code, const std::string& what) {
    IoKind kind = IoKind::other;
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME: kind = IoKind::not_found; break;
    case ERROR_ACCESS_DENIED: kind = IoKind::permission_denied; break;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: kind = IoKind::broken_pipe; break;
    case ERROR_OPERATION_ABORTED: kind = IoKind::interrupted; break;
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT: kind = IoKind::timed_out; break;
    // Unlisted codes stay IoKind::other; the number and text still identify them.
    default: break;
    }
    return Error::io(kind, static_cast<long>(code), what + ": " + system_text(code));
}

}  // namespace zelv::platform
