#include "platform/explorer_start.h"

#include <windows.h>

#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/spawn.h"
#include "platform/win32/system_text.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

// The shared Windows folder: on a multi-user server GetWindowsDirectoryW may name a private
// one that its user can write to, and an elevated start must not run a program from there.
Result<std::filesystem::path> windows_folder() {
    const auto folder = system_text([](wchar_t* buf, DWORD size) { return GetSystemWindowsDirectoryW(buf, size); });
    if (!folder) return last_windows_error("finding the Windows folder");
    return std::filesystem::path(*folder);
}

// An inheritable copy of one of this process's standard handles; empty when there is none
// (a GUI program usually has none), so the child gets none either.
UniqueHandle inheritable_standard(DWORD which) {
    const HANDLE own = GetStdHandle(which);
    if (own == nullptr || own == INVALID_HANDLE_VALUE) return {};
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return {};
    }
    return UniqueHandle(copy);
}

}  // namespace

Outcome start_explorer(std::string_view argument) {
    auto folder = windows_folder();
    if (!folder) return std::move(folder).error();
    const UniqueHandle input = inheritable_standard(STD_INPUT_HANDLE);
    const UniqueHandle output = inheritable_standard(STD_OUTPUT_HANDLE);
    const UniqueHandle error = inheritable_standard(STD_ERROR_HANDLE);
    // The copies are the only handles the child may inherit; its own handles are closed
    // when the result goes.
    auto process = spawn_with_handles(*folder / L"explorer.exe", {std::string(argument)}, input.get(), output.get(),
                                      error.get(), 0);
    if (!process) return std::move(process).error();
    return ok_outcome();
}

}  // namespace zelv::platform
