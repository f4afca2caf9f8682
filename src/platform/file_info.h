#pragma once
// What the file system says about a path.
#include <string>

namespace zelv::platform {

// True when the system gives metadata for the path (UTF-8): it exists, whatever kind of
// entry it is.
bool path_exists(const std::string& path);

}  // namespace zelv::platform
