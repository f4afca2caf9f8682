/*
 * Finds the user's data and temporary folders, giving nullopt when the system names none.
 */
#include "platform/user_folders.h"

#include "platform/env.h"
#include "platform/path_text.h"
#include "platform/win32/system_text.h"

namespace zelv::platform {

std::optional<std::filesystem::path> user_data_root() {
    const auto appdata = get_env("APPDATA");
    // A variable that is set but empty counts as missing; it would otherwise become an empty,
    // relative path.
    if (!appdata || appdata->empty()) return std::nullopt;
    return path_from_utf8(*appdata);
}

std::optional<std::filesystem::path> temporary_folder() {
    const auto folder = system_text([](wchar_t* buf, DWORD size) { return GetTempPathW(size, buf); });
    if (!folder) return std::nullopt;
    return std::filesystem::path(*folder);
}

}  // namespace zelv::platform
