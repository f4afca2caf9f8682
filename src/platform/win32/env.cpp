/*
 * Reads and writes the process's environment variables, converting between UTF-8 outside and
 * UTF-16 at the system calls. Both getters go through one reader, which keeps an unset variable
 * (nullopt) apart from one set to an empty text.
 */
#include "platform/env.h"

#include <windows.h>

#include "core/utf16.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

std::optional<std::wstring> get_env_wide(const std::string& name) {
    const std::wstring wname = to_wide(name);
    // An empty value also returns 0, so an ERROR_ENVVAR_NOT_FOUND left from an earlier call would
    // make it look unset.
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (n == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::wstring();
    }
    // The value may change between the two calls: grow until it fits.
    std::wstring value;
    for (;;) {
        value.assign(n, L'\0');
        const DWORD got = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
        if (got == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::wstring();
        }
        // A fit returns the length without the terminator, a short buffer the size with it: "abc"
        // has n 4 and got 3, but if it grew to "abcde", got is 6 and the loop retries.
        if (got < n) {
            value.resize(got);
            return value;
        }
        n = got;
    }
}

}  // namespace

std::optional<std::string> get_env(const std::string& name) {
    const std::optional<std::wstring> value = get_env_wide(name);
    if (!value) return std::nullopt;
    return from_wide(*value);
}

std::optional<std::string> get_env_unicode(const std::string& name) {
    const std::optional<std::wstring> value = get_env_wide(name);
    // Unpaired surrogates give the same nullopt as an unset variable.
    if (!value || !is_valid_utf16(std::wstring_view(*value))) return std::nullopt;
    return from_wide(*value);
}

void set_env(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring wname = to_wide(name);
    if (value) {
        const std::wstring wvalue = to_wide(*value);
        SetEnvironmentVariableW(wname.c_str(), wvalue.c_str());
    } else {
        SetEnvironmentVariableW(wname.c_str(), nullptr);
    }
}

}  // namespace zelv::platform
