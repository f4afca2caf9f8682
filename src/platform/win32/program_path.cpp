#include "platform/program_path.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zelv::platform {

std::optional<std::string> own_program_path() {
    // Long paths do not fit MAX_PATH: grow the buffer until the name is not cut.
    std::wstring buf(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return std::nullopt;
        if (n < buf.size()) {
            buf.resize(n);
            return from_wide(buf);
        }
        buf.resize(buf.size() * 2);
    }
    return std::nullopt;
}

}  // namespace zelv::platform
