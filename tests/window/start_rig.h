#pragma once
// The window program's start over a fake system: elevation, time, process starts, the
// backend and the window are fakes that write down what they were asked; the files (data
// folder, locks, inbox, temporary folder, program files) are real ones under a temporary
// folder, so locks and the inbox behave as they do for real.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "support/fake_clock.h"
#include "support/test_paths.h"
#include "window/app_main.h"

namespace zelv::testing {

struct StartRig {
    TempDir dir;
    std::filesystem::path appdata = dir.path() / "Roaming";
    std::filesystem::path data_folder = appdata / "Zelvane";
    std::filesystem::path temp = dir.path() / "Temp";
    std::filesystem::path program_folder = dir.path() / "Programs" / "Zelvane";
    std::filesystem::path own_program = program_folder / program("zelv-app");

    // What the fakes answer.
    bool elevated = false;
    bool has_appdata = true;
    bool own_path_known = true;
    bool explorer_fails = false;
    bool tray_start_fails = false;
    bool animation = true;
    std::optional<platform::SystemTime> now;  // the real time when unset
    std::optional<std::string> window_error;  // the window run fails with it
    Status first_status;                       // what the live backend holds at once

    // What they saw.
    std::vector<std::string> asked;  // in order: "explorer ARG", "lock window.lock", "start zelv-tray", ...
    std::vector<std::string> error_lines;
    std::vector<std::string> explorer_args;
    std::vector<std::filesystem::path> started;
    std::unique_ptr<App> ran;  // the App the window got
    bool window_lock_held_while_running = false;
    SharedHandle live_shared;
    SharedHandle watched_shared;

    StartRig();
    // Runs app_main with the program name put in front of `args`; gives its exit code.
    int main(std::vector<std::string> args);

    static std::filesystem::path program(const std::string& base);
    std::filesystem::path tray_next_to_app() const { return program_folder / program("zelv-tray"); }
    std::filesystem::path marker() const { return temp / "zelvane-unelevate"; }
    std::filesystem::path window_lock() const { return data_folder / "window.lock"; }
    std::filesystem::path tray_lock() const { return data_folder / "tray.lock"; }
    // Holds a lock as another process would (a second handle in this one conflicts too).
    platform::FileLock hold(const std::filesystem::path& lock_file);

    FakeClock clock;

private:
    AppStart start();
};

// Creates the file with its folders.
void touch(const std::filesystem::path& file);

}  // namespace zelv::testing
