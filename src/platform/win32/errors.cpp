/*
 * Turns Win32 error codes into Errors: the code selects an I/O kind, the system's message table
 * supplies the text, and the caller's context is added last. The numeric code stays in the Error
 * beside both.
 */
#include "platform/win32/errors.h"

#include "core/concat.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

IoKind io_kind_of_win32(DWORD code) {
    switch (code) {
    // Only this one: a sharing, lock or privilege error says nothing of whether this
    // account may talk to the service.
    case ERROR_ACCESS_DENIED: return IoKind::permission_denied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return IoKind::not_found;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return IoKind::broken_pipe;
    case ERROR_OPERATION_ABORTED: return IoKind::interrupted;
    case ERROR_INVALID_DATA: return IoKind::invalid_data;
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT:
    case ERROR_SEM_TIMEOUT: return IoKind::timed_out;
    default: return IoKind::other;
    }
}

Error win32_error(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call stores a pointer to its own buffer in text, hence the cast of
    // the pointer's address and the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1
    // alone, as there are no arguments to fill them.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                       FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n > 0 && text ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    // System messages usually end in a line break, which would split the text once context is
    // joined to it.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
        message.pop_back();
    }
    // A code the system has no text for, say 123456, reads "system error 123456".
    std::string utf8 = message.empty() ? concat("system error ", std::to_string(code)) : from_wide(message);
    return Error::io(io_kind_of_win32(code), static_cast<long>(code), std::move(utf8));
}

Error windows_error(unsigned long code, std::string context) {
    return win32_error(code).with_context(std::move(context));
}

Error last_windows_error(std::string context) { return windows_error(GetLastError(), std::move(context)); }

}  // namespace zelv::platform
