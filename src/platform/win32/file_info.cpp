#include "platform/file_info.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zelv::platform {

bool path_exists(const std::string& path) {
    return GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zelv::platform
