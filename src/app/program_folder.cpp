/*
 * Takes a path's folder or builds a program's file name.
 */
#include "app/program_folder.h"

#include <string>

#include "platform/path_text.h"
#include "platform/start_program.h"

namespace zelv {

std::optional<std::filesystem::path> folder_of(const std::filesystem::path& path) {
    // A root is its own parent, so has_relative_path() must turn "/" away before parent_path() is
    // used.
    if (!path.has_relative_path() || path.parent_path().empty()) return std::nullopt;
    return path.parent_path();
}

std::filesystem::path program_file_name(std::string_view base_name) {
    return platform::path_from_utf8(std::string(base_name) + std::string(platform::EXECUTABLE_SUFFIX));
}

}  // namespace zelv
