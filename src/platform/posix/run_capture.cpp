/*
 * Runs a program to its end or to a time limit and returns its exit code, with normal and error
 * output kept apart. One deadline, set before the start, covers two phases: poll drains both pipes
 * until they close, then the child is asked at growing intervals whether it has ended. Leaving
 * early, by an error or by the limit, destroys the Child guard, which ends the process.
 */
#include "platform/run_capture_impl.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/deadline.h"
#include "platform/posix/spawn_args.h"
#include "platform/posix/system_error.h"
#include "platform/posix/unique_fd.h"

namespace zelv::platform {

namespace {

// Kills and reaps the child on every path that has not reaped it.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so this wait is short as a rule; without it the dead child
        // would stay behind as a zombie.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The exit code once the child has ended, none while it runs.
    Result<std::optional<std::uint32_t>> poll_exit() {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got < 0 && errno != EINTR) return errno_error(errno, "waiting");
        // 0 means that the child still runs. An interrupted call is reported the same way, and the
        // caller asks again.
        if (got <= 0) return std::optional<std::uint32_t>();
        // Once reaped, the id may go to another process, so the destructor must not signal it.
        pid_ = 0;
        if (WIFSIGNALED(status)) return std::optional<std::uint32_t>(128u + static_cast<std::uint32_t>(WTERMSIG(status)));
        return std::optional<std::uint32_t>(static_cast<std::uint32_t>(WEXITSTATUS(status)));
    }

private:
    pid_t pid_;
};

}  // namespace

Result<Captured> capture_child(const std::filesystem::path& program, const std::vector<std::string>& args,
                               Millis time_limit) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit;

    int out_fds[2], err_fds[2];
    if (pipe2(out_fds, O_CLOEXEC) != 0) return errno_error(errno, "making a pipe");
    UniqueFd out_read(out_fds[0]), out_write(out_fds[1]);
    if (pipe2(err_fds, O_CLOEXEC) != 0) return errno_error(errno, "making a pipe");
    UniqueFd err_read(err_fds[0]), err_write(err_fds[1]);

    SpawnActions actions;
    // A program that reads its input finds the end at once instead of waiting for someone to type.
    actions.open_to(0, "/dev/null", O_RDONLY);
    actions.dup_to(out_write.get(), 1);
    actions.dup_to(err_write.get(), 2);
    actions.close_the_rest();
    auto pid = spawn_program(program, args, actions);
    if (!pid) return std::move(pid).error();
    Child child(*pid);
    // The child has its own copies. While ours stayed open, the pipes would never report their end
    // and the loop below would run into the time limit.
    out_write.reset();
    err_write.reset();

    // Both outputs at once: a program that fills one pipe while we wait on the other would stall.
    Captured captured;
    UniqueFd* readers[2] = {&out_read, &err_read};
    std::string* sinks[2] = {&captured.out, &captured.err};
    char buf[65536];
    // Closed pipes end this loop, not the child's exit: a background process that inherited them
    // keeps it going until the limit.
    while (out_read || err_read) {
        const auto wait_ms = millis_until(deadline, 60000);
        if (wait_ms == 0) return capture_timed_out(time_limit);
        pollfd fds[2];
        for (int i = 0; i < 2; ++i) fds[i] = {readers[i]->get(), POLLIN, 0};  // -1 is skipped
        // When this times out, both revents are 0, nothing is read, and the next round checks the
        // deadline.
        if (poll(fds, 2, static_cast<int>(wait_ms)) < 0) {
            if (errno == EINTR) continue;
            return errno_error(errno, "waiting for the output");
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report POLLHUP alone, and only
            // the read that returns 0 closes our end.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0) {
                readers[i]->reset();
            } else if (errno != EINTR && errno != EAGAIN) {
                return errno_error(errno, "reading the output");
            }
        }
    }

    // Both outputs are closed; the program ends at once as a rule.
    auto nap = std::chrono::microseconds(200);
    for (;;) {
        auto exit = child.poll_exit();
        if (!exit) return std::move(exit).error();
        if (*exit) {
            captured.exit_code = **exit;
            return captured;
        }
        if (millis_until(deadline, 1) == 0) return capture_timed_out(time_limit);
        std::this_thread::sleep_for(nap);
        // The naps run 200, 400, 800 microseconds and so on to 12800, then stay at 20 ms.
        nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace zelv::platform
