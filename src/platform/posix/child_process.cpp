/*
 * Starts a program with its standard streams on two pipes and hands back the object that reads its
 * output, closes its input, kills it and waits for it. Normal and error output share one pipe, so
 * they arrive mixed. The process id ties the methods together: reaping the child sets it to -1,
 * after which kill does nothing and another wait is an error.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/child_process_impl.h"
#include "platform/posix/spawn_args.h"
#include "platform/posix/errors.h"
#include "platform/posix/unique_fd.h"

namespace zelv::platform {

namespace {

class PosixChild final : public ChildProcess::Impl {
public:
    PosixChild(pid_t pid, UniqueFd input, UniqueFd output)
        : pid_(pid), input_(std::move(input)), output_(std::move(output)) {}

    // 0 stands for the end of the output and for a failed read alike.
    std::size_t read_some(char* buf, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(output_.get(), buf, size);
            if (n < 0 && errno == EINTR) continue;
            return n > 0 ? static_cast<std::size_t>(n) : 0;
        }
    }
    // A child that reads its input to the end goes on only once this end is closed.
    void close_input() override { input_.reset(); }
    void kill() override {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    Result<int> wait() override {
        if (pid_ <= 0) return Error::message("the child was already waited for");
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) return errno_error(errno, "waiting for a child process");
        }
        return reaped(status);
    }
    Result<std::optional<int>> wait_for(Millis limit) override {
        if (pid_ <= 0) return Error::message("the child was already waited for");
        // No system call waits for one child with a time limit: look again every few ms.
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            // With WNOHANG the call gives 0 while the child runs; that and EINTR fall through to
            // the time check. A limit of 0 still looks once.
            const pid_t got = ::waitpid(pid_, &status, WNOHANG);
            if (got < 0 && errno != EINTR) return errno_error(errno, "waiting for a child process");
            if (got == pid_) return std::optional<int>(reaped(status));
            if (std::chrono::steady_clock::now() >= end) return std::optional<int>();
            std::this_thread::sleep_for(Millis(10));
        }
    }
    bool running() const override { return pid_ > 0; }

private:
    int reaped(int status) {
        // The system may give a reaped id to another process, so it is forgotten here and kill
        // cannot hit a stranger.
        pid_ = -1;
        // A child ended by SIGKILL (9) gives 128 + 9 = 137, as in a shell.
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WEXITSTATUS(status);
    }

    pid_t pid_;
    UniqueFd input_;
    UniqueFd output_;
};

}  // namespace

Result<ChildProcess> ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                         Inherit inherit) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return errno_error(errno, "making a pipe");
    UniqueFd child_in(in[0]), input(in[1]);
    if (::pipe2(out, O_CLOEXEC) != 0) return errno_error(errno, "making a pipe");
    UniqueFd output(out[0]), child_out(out[1]);

    SpawnActions actions;
    actions.dup_to(child_in.get(), 0);
    actions.dup_to(child_out.get(), 1);
    actions.dup_to(child_out.get(), 2);
    if (inherit == Inherit::pipes_only) actions.close_the_rest();
    auto pid = spawn_program(program, args, actions);
    if (!pid) return std::move(pid).error();
    // child_in and child_out close on return. If this process kept the write end of the output,
    // read_some would never see its end.
    return ChildProcess(std::make_unique<PosixChild>(*pid, std::move(input), std::move(output)));
}

}  // namespace zelv::platform
