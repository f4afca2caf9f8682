#pragma once
// The window program starts the tray beside itself unless one already runs.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "window/start_system.h"

namespace zelv {

inline constexpr std::string_view TRAY_PROGRAM_BASE_NAME = "zelv-tray";
// From the parent of the window program's folder in the other platform's bundle layout.
inline constexpr std::string_view TRAY_BUNDLE_FOLDER = "Library/LoginItems/ZelvaneTray.app/Contents/MacOS";

// Where the tray program may be, in the order tried: next to the window program, then in
// the bundle layout. Empty for a path without a folder.
std::vector<std::filesystem::path> tray_program_candidates(const std::filesystem::path& own_program);

// With a data folder the tray runs when tray.lock exists and cannot be locked (a lock the
// probe takes is let go at once); without one it is started unprobed. The first candidate
// that exists is started; none existing is no fault. A failed start is reported and the
// start-up goes on.
void start_tray_unless_running(const std::optional<std::filesystem::path>& data_folder, const AppStart& start);

}  // namespace zelv
