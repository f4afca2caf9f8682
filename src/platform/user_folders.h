#pragma once
// The per-user folders: the one that holds the data folder, and the temporary one.
#include <filesystem>
#include <optional>

namespace zelv::platform {

// Windows: the folder APPDATA names. Linux stand-in: APPDATA, else XDG_CONFIG_HOME, else
// ~/.config. A variable that is set but empty counts as unset; none when nothing is left.
std::optional<std::filesystem::path> user_data_root();

// Windows: GetTempPathW. Linux: TMPDIR when set and not empty, else /tmp. None when the
// system cannot say.
std::optional<std::filesystem::path> temporary_folder();

}  // namespace zelv::platform
