#pragma once
// The per-user folder that holds the data folder.
#include <filesystem>
#include <optional>

namespace zelv::platform {

// Windows: the folder APPDATA names. Linux stand-in: APPDATA, else XDG_CONFIG_HOME, else
// ~/.config. A variable that is set but empty counts as unset; none when nothing is left.
std::optional<std::filesystem::path> user_data_root();

}  // namespace zelv::platform
