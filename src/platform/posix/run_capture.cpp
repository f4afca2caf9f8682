#include "platform/run_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/posix/os_error.h"

namespace zelv::platform {

namespace {

using std::chrono::steady_clock;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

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
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The exit code once the child has ended, none while it runs.
    Result<std::optional<std::uint32_t>> poll_exit() {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got < 0) {
            if (errno == EINTR) return std::optional<std::uint32_t>();
            return errno_error(errno, "waitpid");
        }
        if (got == 0) return std::optional<std::uint32_t>();
        pid_ = 0;
        if (WIFSIGNALED(status)) return std::optional<std::uint32_t>(128u + static_cast<std::uint32_t>(WTERMSIG(status)));
        return std::optional<std::uint32_t>(static_cast<std::uint32_t>(WEXITSTATUS(status)));
    }

private:
    pid_t pid_;
};

class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
};

Error timed_out(Millis limit) {
    return Error::io(IoKind::timed_out, 0, "no end after " + std::to_string(limit.count()) + " ms");
}

}  // namespace

Result<Captured> run_capture(const std::string& program, const std::vector<std::string>& args, Millis time_limit) {
    const std::string context = "running " + program;
    if (program.empty() || program[0] != '/') {
        return Error::io(IoKind::not_found, 0, "not a full path").with_context(context);
    }
    const auto deadline = steady_clock::now() + time_limit;

    int out_fds[2], err_fds[2];
    if (pipe2(out_fds, O_CLOEXEC) != 0) return errno_error(errno, "pipe").with_context(context);
    Fd out_read(out_fds[0]), out_write(out_fds[1]);
    if (pipe2(err_fds, O_CLOEXEC) != 0) return errno_error(errno, "pipe").with_context(context);
    Fd err_read(err_fds[0]), err_write(err_fds[1]);

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, out_write.get(), 1);
    posix_spawn_file_actions_adddup2(&setup.actions, err_write.get(), 2);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    // The child starts with default signal handling and nothing blocked, whatever this thread has.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    if (spawned != 0) return errno_error(spawned, "posix_spawn").with_context(context);
    Child child(pid);
    out_write.reset();
    err_write.reset();

    // Both outputs at once: a program that fills one pipe while we wait on the other would stall.
    Captured captured;
    Fd* readers[2] = {&out_read, &err_read};
    std::string* sinks[2] = {&captured.out, &captured.err};
    char buf[65536];
    while (out_read.get() >= 0 || err_read.get() >= 0) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - steady_clock::now());
        if (left.count() <= 0) return timed_out(time_limit).with_context(context);
        pollfd fds[2];
        for (int i = 0; i < 2; ++i) fds[i] = {readers[i]->get(), POLLIN, 0};  // -1 is skipped
        const int ready = poll(fds, 2, static_cast<int>(std::min<Millis::rep>(left.count() + 1, 60000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return errno_error(errno, "poll").with_context(context);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0) {
                readers[i]->reset();
            } else if (errno != EINTR && errno != EAGAIN) {
                return errno_error(errno, "reading the output").with_context(context);
            }
        }
    }

    // Both outputs are closed; the program ends at once as a rule.
    auto nap = std::chrono::microseconds(200);
    for (;;) {
        auto exit = child.poll_exit();
        if (!exit) return std::move(exit).error().with_context(context);
        if (*exit) {
            captured.exit_code = **exit;
            return captured;
        }
        if (steady_clock::now() >= deadline) return timed_out(time_limit).with_context(context);
        std::this_thread::sleep_for(nap);
        nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace zelv::platform
