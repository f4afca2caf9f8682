#pragma once
// Runs a program with administrator rights and waits for it.
#include <cstdint>
#include <string>
#include <vector>

namespace zelv::platform {

// The code the system gives when the user declines the elevation prompt.
inline constexpr std::uint32_t ELEVATION_DECLINED = 1223;

// Starts `program` elevated with `args` joined by single spaces (unquoted), waits for it to
// end and gives its exit code. Never fails otherwise: a program that cannot be started
// gives 1, a declined prompt ELEVATION_DECLINED.
//
// Windows: the system's "runas" verb. Linux stand-in: through pkexec when it is installed,
// else directly.
std::uint32_t run_elevated(const std::string& program, const std::vector<std::string>& args);

}  // namespace zelv::platform
