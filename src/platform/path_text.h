#pragma once
// Paths to and from UTF-8 text, without the standard library's locale-dependent and
// throwing conversions.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelv::platform {

std::string path_text(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

}  // namespace zelv::platform
