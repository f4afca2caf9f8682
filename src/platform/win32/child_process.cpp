/*
 * Starts a child with its standard streams on two pipes and keeps the parent's ends with the
 * process handle in WindowsChild. The process handle doubles as state: it is held until a wait has
 * collected the exit code, and then released.
 */
#include "platform/child_process.h"

#include <windows.h>

#include "platform/child_process_impl.h"
#include "platform/win32/spawn.h"
#include "platform/win32/errors.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

class WindowsChild final : public ChildProcess::Impl {
public:
    WindowsChild(UniqueHandle process, UniqueHandle input, UniqueHandle output)
        : process_(std::move(process)), input_(std::move(input)), output_(std::move(output)) {}

    std::size_t read_some(char* buf, std::size_t size) override {
        DWORD n = 0;
        // ReadFile fails once the pipe is empty and its write ends are closed, so 0 is the end of
        // output; other failures read the same.
        if (!ReadFile(output_.get(), buf, static_cast<DWORD>(size), &n, nullptr)) return 0;
        return n;
    }
    // Closing the parent's write end is what lets the child see the end of its input.
    void close_input() override { input_.reset(); }
    void kill() override {
        // Does nothing once the exit code has been collected.
        if (process_) TerminateProcess(process_.get(), 137);
    }
    Result<int> wait() override {
        auto code = wait_for(Millis(INFINITE));  // INFINITE: no limit
        if (!code) return std::move(code).error();
        // The outer * opens the Result, the inner the optional, which is filled because a wait
        // without limit cannot time out.
        return **code;
    }
    Result<std::optional<int>> wait_for(Millis limit) override {
        if (!process_) return Error::message("the child was already waited for");
        const DWORD waited = WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count()));
        // The handle stays, so the caller may wait again or kill the child.
        if (waited == WAIT_TIMEOUT) return std::optional<int>();
        if (waited != WAIT_OBJECT_0) return last_windows_error("waiting for a child process");
        DWORD code = 0;
        if (!GetExitCodeProcess(process_.get(), &code)) return last_windows_error("reading an exit code");
        // From here running() is false and a further wait is an error.
        process_.reset();
        return std::optional<int>(static_cast<int>(code));
    }
    // Stays true for a child that has ended until a wait collects its exit code.
    bool running() const override { return static_cast<bool>(process_); }

private:
    UniqueHandle process_;
    UniqueHandle input_;
    UniqueHandle output_;
};

// A pipe whose child end alone is inheritable.
Outcome make_pipe(UniqueHandle& read_end, UniqueHandle& write_end, bool child_reads) {
    HANDLE r = nullptr, w = nullptr;
    // Null security attributes make both ends non-inheritable. The parent's end must stay so: a
    // child holding a copy of its own input's write end would never see that input end.
    if (!CreatePipe(&r, &w, nullptr, 0)) return last_windows_error("making a pipe");
    read_end.reset(r);
    write_end.reset(w);
    HANDLE child_end = child_reads ? r : w;
    if (!SetHandleInformation(child_end, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
        return last_windows_error("making a pipe");
    }
    return ok_outcome();
}

}  // namespace

Result<ChildProcess> ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                         Inherit inherit) {
    // child_in and child_out close when this function returns. If the parent kept child_out open,
    // read_some would never reach the end of output.
    UniqueHandle child_in, input, output, child_out;
    if (auto made = make_pipe(child_in, input, true); !made) return std::move(made).error();
    if (auto made = make_pipe(output, child_out, false); !made) return std::move(made).error();
    // child_out is passed twice, so standard output and standard error arrive mixed in one pipe.
    auto process = spawn_with_handles(program, args, child_in.get(), child_out.get(), child_out.get(),
                                      CREATE_NO_WINDOW, inherit == Inherit::pipes_only);
    if (!process) return std::move(process).error();
    return ChildProcess(std::make_unique<WindowsChild>(std::move(*process), std::move(input), std::move(output)));
}

}  // namespace zelv::platform
