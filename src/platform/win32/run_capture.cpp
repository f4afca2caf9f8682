#include "platform/run_capture_impl.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/deadline.h"
#include "platform/win32/spawn.h"
#include "platform/win32/errors.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

// One captured output: our end of a named pipe, read with overlapped I/O so both outputs
// and the process can be waited on together (anonymous pipes cannot do that).
class OutputReader {
public:
    explicit OutputReader(std::string& sink) : sink_(sink), buf_(65536) {}
    OutputReader(const OutputReader&) = delete;
    OutputReader& operator=(const OutputReader&) = delete;
    ~OutputReader() {
        // The buffer and OVERLAPPED must outlive a read in flight.
        if (pending_) {
            CancelIoEx(pipe_.get(), &ov_);
            DWORD n = 0;
            GetOverlappedResult(pipe_.get(), &ov_, &n, TRUE);
        }
    }

    // Makes the pipe; the child's end comes back inheritable.
    Result<UniqueHandle> open() {
        event_ = UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!event_) return last_windows_error("making an event");
        LARGE_INTEGER stamp;
        QueryPerformanceCounter(&stamp);
        for (int attempt = 0;; ++attempt) {
            // A unique name; FILE_FLAG_FIRST_PIPE_INSTANCE fails if someone else holds it.
            const std::wstring name = L"\\\\.\\pipe\\zelvane-capture-" + std::to_wstring(GetCurrentProcessId()) +
                                      L"-" + std::to_wstring(GetCurrentThreadId()) + L"-" +
                                      std::to_wstring(stamp.QuadPart) + L"-" +
                                      std::to_wstring(reinterpret_cast<std::uintptr_t>(this)) + L"-" +
                                      std::to_wstring(attempt);
            pipe_ = UniqueHandle(CreateNamedPipeW(
                name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 65536, 0,
                nullptr));
            if (!pipe_) {
                const DWORD err = GetLastError();
                if ((err == ERROR_ACCESS_DENIED || err == ERROR_PIPE_BUSY) && attempt < 8) continue;
                return windows_error(err, "making the output pipe");
            }
            SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
            UniqueHandle child_end(
                CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!child_end) return last_windows_error("opening the output pipe");
            return child_end;
        }
    }

    bool open_for_reading() const { return open_; }
    bool pending() const { return pending_; }
    HANDLE event() const { return event_.get(); }

    // Starts the next read; a closed pipe ends the output.
    Outcome start() {
        ov_ = OVERLAPPED{};
        ov_.hEvent = event_.get();
        if (ReadFile(pipe_.get(), buf_.data(), static_cast<DWORD>(buf_.size()), nullptr, &ov_)) {
            pending_ = true;  // done already; its event is set and the result is read as for any other
            return ok_outcome();
        }
        const DWORD err = GetLastError();
        if (err == ERROR_IO_PENDING) {
            pending_ = true;
            return ok_outcome();
        }
        if (err == ERROR_BROKEN_PIPE) {
            open_ = false;
            return ok_outcome();
        }
        return windows_error(err, "reading the output");
    }

    // The read in flight has finished: keeps its bytes and starts the next one.
    Outcome finish() {
        DWORD n = 0;
        const BOOL done = GetOverlappedResult(pipe_.get(), &ov_, &n, FALSE);
        pending_ = false;
        if (!done) {
            const DWORD err = GetLastError();
            if (err == ERROR_BROKEN_PIPE) {
                open_ = false;
                return ok_outcome();
            }
            return windows_error(err, "reading the output");
        }
        sink_.append(buf_.data(), n);
        return start();
    }

private:
    std::string& sink_;
    std::vector<char> buf_;
    UniqueHandle pipe_;
    UniqueHandle event_;
    OVERLAPPED ov_{};
    bool pending_ = false;
    bool open_ = true;
};

// Ends the child on every path that has not seen it end.
class Child {
public:
    explicit Child(UniqueHandle h) : handle_(std::move(h)) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (ended_) return;
        // Termination runs on its own; see it through so the child is gone when we return.
        if (TerminateProcess(handle_.get(), 1)) WaitForSingleObject(handle_.get(), 5000);
    }
    HANDLE get() const { return handle_.get(); }
    bool ended() const { return ended_; }
    void mark_ended() { ended_ = true; }

private:
    UniqueHandle handle_;
    bool ended_ = false;
};

}  // namespace

Result<Captured> capture_child(const std::filesystem::path& program, const std::vector<std::string>& args,
                               Millis time_limit) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit;

    Captured captured;
    OutputReader out(captured.out), err(captured.err);
    auto out_child = out.open();
    if (!out_child) return std::move(out_child).error();
    auto err_child = err.open();
    if (!err_child) return std::move(err_child).error();
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    UniqueHandle nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!nul) return last_windows_error("opening NUL");

    auto started = spawn_with_handles(program, args, nul.get(), out_child->get(), err_child->get(), CREATE_NO_WINDOW);
    if (!started) return std::move(started).error();
    Child child(std::move(*started));
    // Only the child holds the write ends now, so its end closes the pipes.
    out_child->reset();
    err_child->reset();
    nul.reset();

    for (OutputReader* r : {&out, &err}) {
        if (auto reading = r->start(); !reading) return std::move(reading).error();
    }
    // Both outputs and the process at once: draining one output first would stall a child
    // that fills the other.
    while (out.open_for_reading() || err.open_for_reading() || !child.ended()) {
        HANDLE handles[3];
        OutputReader* owners[3] = {};
        DWORD count = 0;
        for (OutputReader* r : {&out, &err}) {
            if (r->pending()) {
                owners[count] = r;
                handles[count++] = r->event();
            }
        }
        if (!child.ended()) handles[count++] = child.get();
        const auto wait_ms = millis_until(deadline, INFINITE - 1);
        if (wait_ms == 0) return capture_timed_out(time_limit);
        const DWORD got = WaitForMultipleObjects(count, handles, FALSE, static_cast<DWORD>(wait_ms));
        if (got == WAIT_TIMEOUT) return capture_timed_out(time_limit);
        if (got >= WAIT_OBJECT_0 + count) return last_windows_error("waiting");
        const DWORD index = got - WAIT_OBJECT_0;
        if (owners[index]) {
            if (auto read = owners[index]->finish(); !read) return std::move(read).error();
        } else {
            child.mark_ended();
        }
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(child.get(), &code)) return last_windows_error("reading the exit code");
    captured.exit_code = code;
    return captured;
}

}  // namespace zelv::platform
