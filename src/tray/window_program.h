#pragma once
// How the tray reaches the window program: it probes window.lock to learn whether it runs,
// hands a running one "show" or "quit" through the inbox, and starts the program file when
// none runs. No state is kept from one action to the next.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace zelv {

inline constexpr std::string_view WINDOW_PROGRAM_BASE_NAME = "zelv-app";
// From the tray's folder in the other platform's bundle layout (…/ZelvaneTray.app/Contents/
// MacOS inside the main bundle's Contents/Library/LoginItems), five folders up, then this.
inline constexpr std::string_view BUNDLE_PROGRAM_FOLDER = "MacOS";

// What the tray's actions need from the system; tests hand in their own.
struct WindowProgramAccess {
    std::optional<std::filesystem::path> data_folder;  // none without APPDATA
    std::optional<std::filesystem::path> own_program;  // the tray's own file
    std::function<void(const std::filesystem::path&)> start;  // no arguments, null handles; failures silent
};

// The data folder, the tray's own path and the real detached start.
WindowProgramAccess live_window_program_access();

// True when the window program holds window.lock. Creates nothing.
bool window_program_running(const std::optional<std::filesystem::path>& data_folder);

// The window program's file next to `own_program`, else in the bundle layout; none when
// neither exists.
std::optional<std::filesystem::path> locate_window_program(const std::optional<std::filesystem::path>& own_program);

// Open: "show" to a running window program, else start it.
void open_window_program(const WindowProgramAccess& access);
// Quit: "quit" to a running window program. Ending the tray is the caller's part.
void quit_window_program(const WindowProgramAccess& access);

}  // namespace zelv
