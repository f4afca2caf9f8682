#pragma once
// Small files shared between processes. Every file is opened sharing read, write and delete
// with other openers, and no handle opened here is inherited by a child process.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace zelv::platform {

// True when the file's information can be read (above all: it exists).
bool file_exists(const std::filesystem::path& file);

// Creates the folder with every missing parent; an existing folder is fine.
Outcome create_folders(const std::filesystem::path& folder);

// Opens for appending (created when missing), writes `bytes` in one write and closes, so
// concurrent writers never split each other's lines.
Outcome append_to_file(const std::filesystem::path& file, std::string_view bytes);

// Renames `from` to `to`, replacing an existing `to`.
Outcome rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the file, or empties it when it exists, and closes it at once.
Outcome create_or_truncate(const std::filesystem::path& file);

Outcome delete_file(const std::filesystem::path& file);

Result<std::string> read_file(const std::filesystem::path& file);

}  // namespace zelv::platform
