/*
 * Asks stat about a path and follows symbolic links, so a link to nothing counts as missing, and
 * so does a path stat may not reach.
 */
#include "platform/file_info.h"

#include <sys/stat.h>

#include "platform/posix/unix_time.h"

namespace zelv::platform {

bool path_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<FileInformation> file_information(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileInformation{system_time_of(info.st_mtim)};
}

}  // namespace zelv::platform
