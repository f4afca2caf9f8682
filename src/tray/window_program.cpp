/*
 * Opens or quits the window program on behalf of the tray. Each action first probes the window
 * program's lock: if it is held, a command goes through the inbox, otherwise opening starts the
 * program file and quitting does nothing. The caller hands in paths and the start function, so
 * these functions keep no state.
 */
#include "tray/window_program.h"

#include "app/data_folder.h"
#include "app/inbox.h"
#include "app/lock_probe.h"
#include "app/program_folder.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/program_path.h"
#include "platform/start_program.h"

namespace zelv {

WindowProgramAccess live_window_program_access() {
    WindowProgramAccess access;
    access.data_folder = data_folder();
    // Without an own path the field stays empty, locate_window_program finds nothing and opening
    // starts nothing.
    if (const auto own = platform::own_program_path()) access.own_program = platform::path_from_utf8(*own);
    access.start = [](const std::filesystem::path& program) { (void)platform::start_detached(program); };
    return access;
}

bool window_program_running(const std::optional<std::filesystem::path>& data_folder) {
    if (!data_folder) return false;
    return lock_is_held(lock_file_path(*data_folder, WINDOW_PROGRAM_WORD));
}

std::optional<std::filesystem::path> locate_window_program(const std::optional<std::filesystem::path>& own_program) {
    if (!own_program) return std::nullopt;
    const auto folder = folder_of(*own_program);
    if (!folder) return std::nullopt;
    const auto file = program_file_name(WINDOW_PROGRAM_BASE_NAME);
    if (auto next_to = *folder / file; platform::file_exists(next_to)) return next_to;
    std::optional<std::filesystem::path> up = folder;
    // Five steps lead from X/Contents/Library/LoginItems/ZelvaneTray.app/Contents/MacOS to
    // X/Contents. The loop ends early when a folder has no parent, leaving `up` empty.
    for (int i = 0; i < 5 && up; ++i) up = folder_of(*up);
    if (!up) return std::nullopt;
    auto bundled = *up / platform::path_from_utf8(BUNDLE_PROGRAM_FOLDER) / file;
    if (platform::file_exists(bundled)) return bundled;
    return std::nullopt;
}

void open_window_program(const WindowProgramAccess& access) {
    // The return keeps a second window program from being started beside the running one.
    if (window_program_running(access.data_folder)) {
        post_inbox_command(access.data_folder, INBOX_SHOW);
        return;
    }
    if (const auto program = locate_window_program(access.own_program)) access.start(*program);
}

void quit_window_program(const WindowProgramAccess& access) {
    if (window_program_running(access.data_folder)) post_inbox_command(access.data_folder, INBOX_QUIT);
}

}  // namespace zelv
