/*
 * Picks the per-user folders from environment variables alone; whether a folder exists is not
 * checked here.
 */
#include "platform/user_folders.h"

#include "platform/env.h"

namespace zelv::platform {

std::optional<std::filesystem::path> user_data_root() {
    // APPDATA first, so that tests set one variable for both builds.
    for (const char* name : {"APPDATA", "XDG_CONFIG_HOME"}) {
        const auto value = get_env(name);
        // With APPDATA set to "" and XDG_CONFIG_HOME to "/x", the loop passes over the first and
        // gives "/x".
        if (value && !value->empty()) return std::filesystem::path(*value);
    }
    const auto home = get_env("HOME");
    if (home && !home->empty()) return std::filesystem::path(*home) / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> temporary_folder() {
    const auto value = get_env("TMPDIR");
    if (value && !value->empty()) return std::filesystem::path(*value);
    // This fallback means the function never gives nullopt here.
    return std::filesystem::path("/tmp");
}

}  // namespace zelv::platform
