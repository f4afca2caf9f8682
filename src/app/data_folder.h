#pragma once
// The per-user data folder "Zelvane" and the names of its files. Both programs find each
// other only through it:
//   window.lock, tray.lock   locked by the running program for its whole run, never deleted
//   inbox                    one command a line for the running window program
//   inbox.reading            the inbox while it is being read
//   hints-seen               the tips card was dismissed
#include <filesystem>
#include <optional>
#include <string_view>

namespace zelv {

inline constexpr std::string_view DATA_FOLDER_NAME = "Zelvane";
inline constexpr std::string_view HINTS_FILE_NAME = "hints-seen";
inline constexpr std::string_view INBOX_FILE_NAME = "inbox";
inline constexpr std::string_view WINDOW_PROGRAM_WORD = "window";
inline constexpr std::string_view TRAY_PROGRAM_WORD = "tray";

// The hints-seen file; none when there is no data folder (APPDATA not set). Every user of
// the data folder derives it from this path.
std::optional<std::filesystem::path> hints_path();

// The folder part of a hints path; none for none or a path without a folder part.
std::optional<std::filesystem::path> data_folder_of(const std::optional<std::filesystem::path>& hints);
std::optional<std::filesystem::path> data_folder();

// "{program}.lock" in the folder, for "window" or "tray".
std::filesystem::path lock_file_path(const std::filesystem::path& folder, std::string_view program);
std::filesystem::path inbox_path(const std::filesystem::path& folder);
// The inbox's name with the extension "reading".
std::filesystem::path inbox_reading_path(const std::filesystem::path& folder);

}  // namespace zelv
