/*
 * Builds the child's null-terminated argument vector and starts it with the file actions the
 * caller has collected.
 */
#include "platform/posix/spawn_args.h"

#include <fcntl.h>

#include "platform/path_text.h"
#include "platform/posix/errors.h"

extern char** environ;

namespace zelv::platform {

void SpawnActions::hand_nothing() {
    // File actions run in the child in the order they were added.
    open_to(0, "/dev/null", O_RDONLY);
    open_to(1, "/dev/null", O_WRONLY);
    open_to(2, "/dev/null", O_WRONLY);
    close_the_rest();
}

Result<pid_t> spawn_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                            const SpawnActions& actions) {
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program.native());
    owned.insert(owned.end(), args.begin(), args.end());
    // The pointers are taken only once owned is complete: growing it later could move the strings
    // and leave argv dangling.
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    // posix_spawn returns its error code, so rc is used and not errno.
    if (rc != 0) return errno_error(rc, "starting " + path_text(program));
    return pid;
}

}  // namespace zelv::platform
