#pragma once
// Paths to and from UTF-8 text, without the standard library's locale-dependent and
// throwing conversions; and which characters separate folders on this system.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelv::platform {

std::string path_text(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

#ifdef _WIN32
inline constexpr std::string_view PATH_SEPARATORS = "\\/";
#else
inline constexpr std::string_view PATH_SEPARATORS = "/";
#endif

}  // namespace zelv::platform
