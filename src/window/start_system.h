#pragma once
// Everything the window program's start takes from outside, as function objects, so that
// tests run the whole start over a fake system.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "backend/shared_state.h"
#include "core/clock.h"
#include "core/result.h"
#include "platform/file_info.h"
#include "platform/file_lock.h"

namespace zelv {

// The live backend as it started, with the state its poll thread reports into.
struct LiveStart {
    std::unique_ptr<Backend> backend;
    SharedHandle shared;
};

struct AppStart {
    const Clock& clock;  // outlives the run

    // The elevation hop.
    std::function<bool()> process_elevated;
    std::function<platform::SystemTime()> system_time;
    std::function<std::optional<std::filesystem::path>()> temporary_folder;
    std::function<Outcome(const std::filesystem::path&)> create_or_truncate;
    std::function<Outcome(std::string_view argument)> start_explorer;

    // Files and programs.
    std::function<std::optional<platform::FileInformation>(const std::filesystem::path&)> file_information;
    std::function<std::optional<std::string>()> own_program_path;  // UTF-8
    std::function<Outcome(const std::filesystem::path&)> start_detached;  // no arguments, null handles

    // The data folder and its files.
    std::function<std::optional<std::filesystem::path>()> hints_path;
    std::function<void(const std::filesystem::path&)> create_folders;  // errors ignored
    // window.lock for this run; none when another window program holds it.
    std::function<std::optional<platform::FileLock>(const std::filesystem::path&)> take_window_lock;
    // The plain lock attempt, for probing tray.lock.
    std::function<std::optional<platform::FileLock>(const std::filesystem::path&)> try_lock_file;
    std::function<Outcome(const std::filesystem::path& folder, std::string_view command)> append_inbox;
    std::function<std::vector<std::string>(const std::filesystem::path& folder)> drain_inbox;

    // The service link.
    std::function<LiveStart()> start_live_backend;  // a poll thread that cannot start ends the program
    std::function<void(SharedHandle)> start_vpn_watch;  // optional: a failure is silent

    std::function<bool()> animation_on;
    std::function<void(std::string_view)> error_line;
    // Runs the window until it closes; an error when the window cannot be made or run.
    std::function<Outcome(std::unique_ptr<App>)> run;
};

}  // namespace zelv
