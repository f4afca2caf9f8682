#pragma once
// What the file system says about a path.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system_time.h"

namespace zelv::platform {

// True when the system gives metadata for the path (UTF-8): it exists, whatever kind of
// entry it is.
bool path_exists(const std::string& path);

struct FileInformation {
    SystemTime last_write;
};

// None when the path's information cannot be read (above all: nothing is there).
std::optional<FileInformation> file_information(const std::filesystem::path& path);

}  // namespace zelv::platform
