#pragma once
// CreateProcessW that hands the child exactly its three standard handles and nothing else.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

// One argument quoted the way CommandLineToArgvW and the C runtime read it back.
std::wstring quote_argument(const std::wstring& arg);

// Starts the program by its full path (never searched for) with the arguments after its
// name, in this process's environment and working folder. The three handles must be
// inheritable or null (the child then has no such stream); with `only_these` no other
// handle is inherited
// (PROC_THREAD_ATTRIBUTE_HANDLE_LIST), else every inheritable handle is. Gives the process
// handle; the thread handle is closed.
Result<UniqueHandle> spawn_with_handles(const std::filesystem::path& program, const std::vector<std::string>& args,
                                        HANDLE input, HANDLE output, HANDLE error, DWORD flags,
                                        bool only_these = true);

}  // namespace zelv::platform
