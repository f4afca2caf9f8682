#include "platform/start_program.h"

#include <windows.h>

#include "platform/path_text.h"
#include "platform/win32/spawn.h"
#include "platform/win32/errors.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

Outcome start_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
    // The null device, inheritable so it can serve as the child's standard handles; the
    // handle list keeps every other inheritable handle of this process away from it.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    UniqueHandle null_device(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inheritable, OPEN_EXISTING, 0, nullptr));
    if (!null_device) return last_windows_error("opening the null device");
    auto process = spawn_with_handles(program, args, null_device.get(), null_device.get(), null_device.get(),
                                      DETACHED_PROCESS);
    if (!process) return std::move(process).error();
    return ok_outcome();
}

}  // namespace zelv::platform
