/*
 * Converts text between UTF-8 and UTF-16 for callers of the Windows API.
 */
#include "platform/win32/wide.h"

#include <windows.h>

#include "core/utf16.h"

namespace zelv::platform {

std::wstring to_wide(std::string_view utf8) {
    // MultiByteToWideChar treats a length of 0 as an error.
    if (utf8.empty()) return {};
    // Measures first; given an explicit length, it counts no terminator.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string from_wide(std::wstring_view utf16) { return wide_to_string(utf16); }

}  // namespace zelv::platform
