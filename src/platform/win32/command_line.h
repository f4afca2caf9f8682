#pragma once
// Command lines as CreateProcessW takes them and a C runtime splits them again.
#include <string>
#include <vector>

namespace zelv::platform {

// The program in quotes (a path holds no quote), then each argument quoted where needed so
// that the child's argv gets it back unchanged.
std::wstring build_command_line(const std::wstring& program, const std::vector<std::wstring>& args);

}  // namespace zelv::platform
