#include "platform/open_in_browser.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>

#include "platform/win32/errors.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

Outcome open_in_browser(std::string_view url) {
    if (!is_browser_address(url)) return Error::message("not a web address for the browser");
    // Some handlers of the "open" verb need COM; a thread that has it in another mode keeps it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring address = to_wide(url);
    const auto result = reinterpret_cast<std::intptr_t>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values up to 32 are errors; the thread's last error tells more.
    const DWORD error = result <= 32 ? GetLastError() : 0;
    if (SUCCEEDED(com)) CoUninitialize();
    if (result <= 32) return windows_error(error != 0 ? error : static_cast<DWORD>(result), "opening the browser");
    return ok_outcome();
}

}  // namespace zelv::platform
