#pragma once
// Starting another program that runs on by itself (the other program of the pair, the
// browser's opener).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace zelv::platform {

// ".exe" on Windows, nothing elsewhere.
#ifdef _WIN32
inline constexpr std::string_view EXECUTABLE_SUFFIX = ".exe";
#else
inline constexpr std::string_view EXECUTABLE_SUFFIX = "";
#endif

// Starts the program by its full path with the arguments after its name, its standard input,
// output and error on the null device, in this process's environment and working folder. It
// inherits no other handle; it is neither waited for nor watched (a POSIX child is reaped when
// it ends).
Outcome start_detached(const std::filesystem::path& program, const std::vector<std::string>& args = {});

}  // namespace zelv::platform
