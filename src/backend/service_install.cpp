/*
 * Installs or removes the service by running its command-line program elevated, then queues one
 * event with the result. The two entry points share one flow and differ in the arguments, the
 * success event and the notices they pass to it. That flow locates the program, waits for it to
 * end and maps its exit code, so the calling thread is held throughout. The file system, the
 * environment and the elevation are reached through the functions in InstallSystem, which lets a
 * caller substitute its own.
 */
#include "backend/service_install.h"

#include "backend/exchange_notices.h"
#include "backend/pair_problem.h"
#include "platform/env.h"
#include "platform/file_info.h"
#include "platform/path_text.h"
#include "platform/program_path.h"
#include "platform/run_elevated.h"

namespace zelv {

namespace {

// Views into string literals, so a notice can be a compile-time constant; the text is copied when
// problem_of builds a Problem.
struct Notice {
    std::string_view slug, what, next;
};

constexpr Notice INSTALL_CANCELLED{"install_cancelled", "Setup was cancelled, so the Zelvane service is not installed.",
                                   "Press the button again when you are ready."};
constexpr Notice INSTALL_FAILED{"install_failed", "Zelvane could not install its service.",
                                "Try again. If it keeps happening, restart this computer and try once more."};
constexpr Notice REMOVE_CANCELLED{"remove_cancelled", "Nothing was removed.",
                                  "Press Remove Zelvane again when you are ready."};
constexpr Notice REMOVE_FAILED{"remove_failed", "Zelvane could not remove its helper.",
                               "Restart this computer and try again."};
constexpr Notice NO_ZELV{"no_zelv", "The zelv program is missing from this copy of the app.",
                         "Download Zelvane again, then try once more."};

Problem problem_of(const Notice& notice) {
    return problem_new(std::string(notice.slug), std::string(notice.what), std::string(notice.next));
}

// Starts from the success event and replaces it when something goes wrong, so the single post at
// the end covers each path. With no program found, nothing is run and the Problem from the search
// is passed on as it is.
void run_flow(const InstallSystem& system, SharedState& shared, const std::vector<std::string>& args,
              ServiceEvent done, const Notice& cancelled, const Notice& failed) {
    std::variant<std::string, Problem> program = locate_service_program(system);
    ServiceEvent event = std::move(done);
    if (const Problem* missing = std::get_if<Problem>(&program)) {
        event = event::Problem{*missing};
    } else {
        const std::uint32_t code = system.run_elevated(std::get<std::string>(program), args);
        // Compared before the general non-zero test, so that a declined prompt gets its own notice
        // and not the one for a failure.
        if (code == platform::ELEVATION_DECLINED) {
            event = event::Problem{problem_of(cancelled)};
        } else if (code != 0) {
            event = event::Problem{problem_of(failed)};
        }
    }
    shared.post_event(std::move(event));
}

}  // namespace

InstallSystem system_install() {
    return InstallSystem{platform::run_elevated, platform::own_program_path, platform::path_exists,
                         platform::get_env_unicode};
}

InstallPaths install_paths(std::string_view program_files) {
    InstallPaths paths;
    paths.folder = std::string(program_files) + "\\Zelvane";
    paths.program = paths.folder + "\\" + std::string(SERVICE_PROGRAM);
    return paths;
}

std::variant<std::string, Problem> locate_service_program(const InstallSystem& system) {
    const std::optional<std::string> self = system.own_program_path();
    // A bare name would make the candidate relative to the current folder: treat it as unknown.
    const std::size_t cut = self ? self->find_last_of(platform::PATH_SEPARATORS) : std::string::npos;
    if (cut == std::string::npos) return failed_problem();

    // The + 1 keeps the separator: "C:\Apps\viewer.exe" gives "C:\Apps\zelv.exe".
    std::string beside = self->substr(0, cut + 1) + std::string(SERVICE_PROGRAM);
    if (system.path_exists(beside)) return beside;

    std::optional<std::string> program_files = system.get_env("ProgramFiles");
    // Empty would root the path on whatever drive is current.
    if (!program_files || program_files->empty()) {
        program_files = std::string(DEFAULT_PROGRAM_FILES);
    }
    // Built by install_paths so that the search looks exactly where that function puts the
    // program.
    std::string installed = install_paths(*program_files).program;
    if (system.path_exists(installed)) return installed;
    return problem_of(NO_ZELV);
}

void run_install(const InstallSystem& system, SharedState& shared) {
    run_flow(system, shared, {"install"}, event::Installed{}, INSTALL_CANCELLED, INSTALL_FAILED);
}

void run_remove(const InstallSystem& system, SharedState& shared) {
    run_flow(system, shared, {"uninstall", "--purge"}, event::Removed{}, REMOVE_CANCELLED, REMOVE_FAILED);
}

}  // namespace zelv
