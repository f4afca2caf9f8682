#include "platform/start_program.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/posix/spawn_args.h"
#include "platform/thread.h"

namespace zelv::platform {

Outcome start_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
    SpawnActions actions;
    actions.open_to(0, "/dev/null", O_RDONLY);
    actions.open_to(1, "/dev/null", O_WRONLY);
    actions.open_to(2, "/dev/null", O_WRONLY);
    actions.close_the_rest();
    auto pid = spawn_program(program, args, actions);
    if (!pid) return std::move(pid).error();
    // Nobody waits for it, but its exit status must not linger as a zombie. Without a thread
    // the child is reaped when this process ends.
    (void)spawn_thread("", [child = *pid] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    });
    return ok_outcome();
}

}  // namespace zelv::platform
