#include "platform/run_elevated.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

// ShellExecuteEx may hand the verb to shell extensions that need COM on this thread.
struct ComScope {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComScope() = default;
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result)) CoUninitialize();
    }
};

}  // namespace

std::uint32_t run_elevated(const std::string& program, const std::vector<std::string>& args) {
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += args[i];
    }
    const std::wstring file = to_wide(program);
    const std::wstring parameters = to_wide(joined);

    ComScope com;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No system error dialog: a failure is reported to the user as our own notice.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info)) {
        return GetLastError() == ERROR_CANCELLED ? ELEVATION_DECLINED : 1;
    }
    // A call that gives no process leaves the code at 1, so it never reads as success.
    std::uint32_t code = 1;
    const UniqueHandle process(info.hProcess);
    if (process && WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0) {
        DWORD exit_code = 1;
        if (GetExitCodeProcess(process.get(), &exit_code)) code = exit_code;
    }
    return code;
}

}  // namespace zelv::platform
