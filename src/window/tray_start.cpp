/*
 * Starts the tray program during the window's start-up when none is running. The tray's lock file
 * is probed first; only then are the possible places, worked out from the window program's own
 * path, looked through. Every step that touches the system goes through the functions in AppStart,
 * so a test can replace them.
 */
#include "window/tray_start.h"

#include "app/data_folder.h"
#include "app/program_folder.h"
#include "platform/path_text.h"

namespace zelv {

namespace {

bool tray_runs(const std::filesystem::path& data_folder, const AppStart& start) {
    const auto lock_file = lock_file_path(data_folder, TRAY_PROGRAM_WORD);
    // The file is looked up first because locking a missing one would create it.
    return start.file_information(lock_file) && !start.try_lock_file(lock_file);
}

}  // namespace

std::vector<std::filesystem::path> tray_program_candidates(const std::filesystem::path& own_program) {
    std::vector<std::filesystem::path> out;
    const auto folder = folder_of(own_program);
    if (!folder) return out;
    const auto file = program_file_name(TRAY_PROGRAM_BASE_NAME);
    out.push_back(*folder / file);
    if (const auto parent = folder_of(*folder)) {
        // For /A/Contents/MacOS/x the parent is /A/Contents, and the bundle folder is appended to
        // that.
        out.push_back(*parent / platform::path_from_utf8(TRAY_BUNDLE_FOLDER) / file);
    }
    return out;
}

void start_tray_unless_running(const std::optional<std::filesystem::path>& data_folder, const AppStart& start) {
    if (data_folder && tray_runs(*data_folder, start)) return;
    const auto own = start.own_program_path();
    if (!own) return;
    for (const auto& candidate : tray_program_candidates(platform::path_from_utf8(*own))) {
        if (!start.file_information(candidate)) continue;
        if (const Outcome started = start.start_detached(candidate); !started) {
            start.error_line("zelvane: the tray did not start: " + started.error().to_string());
        }
        // Ends at the first candidate that exists, even if it failed to start; the next one is not
        // tried.
        return;
    }
}

}  // namespace zelv
