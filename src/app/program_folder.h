#pragma once
// Finding the other program of the pair from the running one's path.
#include <filesystem>
#include <optional>
#include <string_view>

namespace zelv {

// The folder a path lies in; none above a root, and none for a bare name, so that a
// program is never looked for in the current folder.
std::optional<std::filesystem::path> folder_of(const std::filesystem::path& path);

// The file name of a program of the pair on this system ("zelv-tray.exe" on Windows).
std::filesystem::path program_file_name(std::string_view base_name);

}  // namespace zelv
