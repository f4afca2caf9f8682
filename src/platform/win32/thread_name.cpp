#include "platform/thread_name.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zelv::platform {

void set_current_thread_name(const std::string& name) {
    // Looked up, not linked: Windows before 10 1607 lacks it.
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return;
    const FARPROC found = GetProcAddress(kernel, "SetThreadDescription");
    if (!found) return;
    const auto set_description = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(found));
    set_description(GetCurrentThread(), to_wide(name).c_str());
}

}  // namespace zelv::platform
