#include "platform/file_info.h"

#include <sys/stat.h>

namespace zelv::platform {

bool path_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace zelv::platform
