#pragma once
// Paths as text: which characters separate folders, and paths to and from UTF-8 without
// the standard library's locale-dependent and throwing conversions.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelv::platform {

#ifdef _WIN32
inline constexpr std::string_view PATH_SEPARATORS = "\\/";
#else
inline constexpr std::string_view PATH_SEPARATORS = "/";
#endif

std::string path_text(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

}  // namespace zelv::platform
