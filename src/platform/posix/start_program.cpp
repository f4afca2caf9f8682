#include "platform/start_program.h"

#include <sys/wait.h>

#include <cerrno>

#include "platform/posix/spawn_args.h"
#include "platform/thread.h"

namespace zelv::platform {

Outcome start_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
    SpawnActions actions;
    actions.hand_nothing();
    auto pid = spawn_program(program, args, actions);
    if (!pid) return std::move(pid).error();
    // Nobody waits for it, but its exit status must not linger as a zombie. Without a thread
    // the child is reaped when this process ends. The body cannot throw, so its guard's exit
    // code never comes into play.
    (void)spawn_thread(
        "",
        [child = *pid] {
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        },
        1);
    return ok_outcome();
}

}  // namespace zelv::platform
