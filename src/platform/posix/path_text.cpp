/*
 * Paths are plain bytes here, so both directions copy them unchanged, UTF-8 or not.
 */
#include "platform/path_text.h"

namespace zelv::platform {

std::string path_text(const std::filesystem::path& path) { return path.native(); }
std::filesystem::path path_from_utf8(std::string_view text) { return std::filesystem::path(std::string(text)); }

}  // namespace zelv::platform
