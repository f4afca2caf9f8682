#pragma once
// Whether another program holds its lock file.
#include <filesystem>

namespace zelv {

// The program runs when its lock file exists and cannot be locked. A lock taken by the
// probe is released at once, so the probe never keeps the other program's lock. A lock file
// that exists but cannot be opened counts as held.
bool lock_is_held(const std::filesystem::path& lock_file);

}  // namespace zelv
