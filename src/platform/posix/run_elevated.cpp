#include "platform/run_elevated.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>

#include "platform/posix/spawn_args.h"

namespace zelv::platform {

namespace {

// Only the system's own copy: never one found through PATH.
constexpr const char* PKEXEC = "/usr/bin/pkexec";
// pkexec's code when the user dismissed its authentication dialog.
constexpr int PKEXEC_DISMISSED = 126;

std::optional<int> run_and_wait(const std::string& program, const std::vector<std::string>& args) {
    // As on Windows, where the elevated program gets nothing of ours.
    SpawnActions actions;
    actions.hand_nothing();
    const auto pid = spawn_program(program, args, actions);
    if (!pid) return std::nullopt;
    int status = 0;
    while (waitpid(*pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

std::uint32_t run_elevated(const std::string& program, const std::vector<std::string>& args) {
    struct stat info {};
    if (::stat(PKEXEC, &info) != 0) return static_cast<std::uint32_t>(run_and_wait(program, args).value_or(1));
    std::vector<std::string> pkexec_args{program};
    pkexec_args.insert(pkexec_args.end(), args.begin(), args.end());
    const std::optional<int> code = run_and_wait(PKEXEC, pkexec_args);
    if (!code) return 1;
    if (*code == PKEXEC_DISMISSED) return ELEVATION_DECLINED;
    return static_cast<std::uint32_t>(*code);
}

}  // namespace zelv::platform
