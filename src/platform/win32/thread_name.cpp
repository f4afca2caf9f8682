#include <windows.h>

#include "platform/thread.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

// Both calls came with Windows 10 1607 and the headers of this toolchain lack them: look
// them up, and do without where the system has none.
using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);

template <class Fn>
Fn kernel_function(const char* name) {
    for (const wchar_t* module : {L"kernel32.dll", L"kernelbase.dll"}) {
        if (HMODULE handle = GetModuleHandleW(module)) {
            if (FARPROC proc = GetProcAddress(handle, name)) {
                return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
            }
        }
    }
    return nullptr;
}

}  // namespace

void set_current_thread_name(const std::string& name) {
    static const auto set = kernel_function<SetDescription>("SetThreadDescription");
    if (set) set(GetCurrentThread(), to_wide(name).c_str());
}

std::string current_thread_name() {
    static const auto get = kernel_function<GetDescription>("GetThreadDescription");
    if (!get) return {};
    PWSTR text = nullptr;
    if (FAILED(get(GetCurrentThread(), &text)) || !text) return {};
    std::string name = from_wide(text);
    LocalFree(text);
    return name;
}

}  // namespace zelv::platform
