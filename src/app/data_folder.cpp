/*
 * Joins names onto the per-user root and creates nothing on disk; a missing root passes from
 * hints_path through data_folder_of, so data_folder has no value either.
 */
#include "app/data_folder.h"

#include <string>

#include "platform/user_folders.h"

namespace zelv {

namespace {

std::filesystem::path name(std::string_view ascii) { return std::filesystem::path(std::string(ascii)); }

}  // namespace

std::optional<std::filesystem::path> hints_path() {
    const auto root = platform::user_data_root();
    if (!root) return std::nullopt;
    return *root / name(DATA_FOLDER_NAME) / name(HINTS_FILE_NAME);
}

std::optional<std::filesystem::path> data_folder_of(const std::optional<std::filesystem::path>& hints) {
    // A bare file name would otherwise give an empty folder, and the lock and inbox paths built on
    // it would be relative to the working directory.
    if (!hints || !hints->has_parent_path()) return std::nullopt;
    return hints->parent_path();
}

std::optional<std::filesystem::path> data_folder() { return data_folder_of(hints_path()); }

std::filesystem::path lock_file_path(const std::filesystem::path& folder, std::string_view program) {
    return folder / name(std::string(program) + ".lock");
}

std::filesystem::path inbox_path(const std::filesystem::path& folder) { return folder / name(INBOX_FILE_NAME); }

std::filesystem::path inbox_reading_path(const std::filesystem::path& folder) {
    // The inbox name has no extension to replace, so this only appends one.
    return std::filesystem::path(inbox_path(folder)).replace_extension(".reading");
}

}  // namespace zelv
