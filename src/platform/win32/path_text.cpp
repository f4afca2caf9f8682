/*
 * Converts between paths and UTF-8 through the wide form, since a path built from narrow text
 * would be read in the active code page.
 */
#include "platform/path_text.h"

#include "platform/win32/wide.h"

namespace zelv::platform {

std::string path_text(const std::filesystem::path& path) { return from_wide(path.native()); }
std::filesystem::path path_from_utf8(std::string_view text) { return std::filesystem::path(to_wide(text)); }

}  // namespace zelv::platform
