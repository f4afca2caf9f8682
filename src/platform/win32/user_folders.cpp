#include "platform/user_folders.h"

#include "platform/env.h"
#include "platform/path_text.h"

namespace zelv::platform {

std::optional<std::filesystem::path> user_data_root() {
    const auto appdata = get_env("APPDATA");
    if (!appdata || appdata->empty()) return std::nullopt;
    return path_from_utf8(*appdata);
}

}  // namespace zelv::platform
