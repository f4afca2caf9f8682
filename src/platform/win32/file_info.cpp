/*
 * Looks paths up by their attributes without opening them: path_exists accepts folders as well as
 * files, and file_information gives the last write time, or nullopt when the lookup fails.
 */
#include "platform/file_info.h"

#include <windows.h>

#include "platform/win32/filetime.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

bool path_exists(const std::string& path) {
    return GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<FileInformation> file_information(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return std::nullopt;
    return FileInformation{system_time_of(info.ftLastWriteTime)};
}

}  // namespace zelv::platform
