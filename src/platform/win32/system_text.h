#pragma once
// Texts from calls of the GetTempPathW kind: they fill a buffer and give the length, or,
// when the buffer is too small, the size they need, terminator included.
#include <windows.h>

#include <optional>
#include <string>

namespace zelv::platform {

// `call(buffer, size)`; none when it fails (gives 0).
template <class Call>
std::optional<std::wstring> system_text(Call call) {
    std::wstring buf(MAX_PATH + 1, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto n = static_cast<std::size_t>(call(buf.data(), static_cast<DWORD>(buf.size())));
        if (n == 0) return std::nullopt;
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(n);
    }
    return std::nullopt;
}

}  // namespace zelv::platform
