#pragma once
// Where the running program lives.
#include <optional>
#include <string>

namespace zelv::platform {

// Full path of the running executable (UTF-8), or none when the system cannot say.
std::optional<std::string> own_program_path();

}  // namespace zelv::platform
