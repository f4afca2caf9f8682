#pragma once
// Installing and removing the service: find its command-line program, run it elevated,
// turn the exit code into one event.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backend/records.h"
#include "backend/shared_state.h"

namespace zelv {

// What the flows ask of the system.
struct InstallSystem {
    // Runs the program elevated, waits, gives its exit code (never fails otherwise).
    std::function<std::uint32_t(const std::string& program, const std::vector<std::string>& args)> run_elevated;
    std::function<std::optional<std::string>()> own_program_path;
    std::function<bool(const std::string& path)> path_exists;
    // None when the variable is unset or not valid Unicode.
    std::function<std::optional<std::string>(const std::string& name)> get_env;
};

InstallSystem system_install();

inline constexpr std::string_view SERVICE_PROGRAM = "zelv.exe";
inline constexpr std::string_view DEFAULT_PROGRAM_FILES = "C:\\Program Files";

struct InstallPaths {
    std::string folder;   // "{program files}\Zelvane"
    std::string program;  // "{folder}\zelv.exe"
};

// Joined as plain text with one backslash, whatever the folder ends with.
InstallPaths install_paths(std::string_view program_files);

// The copy next to the running program, else the installed one; else the "no_zelv" notice,
// or "failed" when the system does not give the running program's path.
std::variant<std::string, Problem> locate_service_program(const InstallSystem& system);

// Each queues exactly one event: Installed or Removed on exit code 0, else a Problem.
void run_install(const InstallSystem& system, SharedState& shared);
void run_remove(const InstallSystem& system, SharedState& shared);

}  // namespace zelv
