#include "platform/run_capture.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/win32/command_line.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

using std::chrono::steady_clock;

// Drive-letter or UNC paths only: a bare name would be looked up in the current folder.
bool is_full_path(const std::wstring& p) {
    const bool drive = p.size() >= 3 && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) &&
                       p[1] == L':' && (p[2] == L'\\' || p[2] == L'/');
    const bool unc = p.size() >= 3 && p[0] == L'\\' && p[1] == L'\\';
    return drive || unc;
}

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
        if (!event_) return win32_error(GetLastError(), "CreateEventW");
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
                return win32_error(err, "CreateNamedPipeW");
            }
            SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
            UniqueHandle child_end(
                CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!child_end) return win32_error(GetLastError(), "opening the output pipe");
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
        return win32_error(err, "reading the output");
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
            return win32_error(err, "reading the output");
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
class ChildProcess {
public:
    explicit ChildProcess(HANDLE h) : handle_(h) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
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

class AttributeList {
public:
    AttributeList() = default;
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;
    ~AttributeList() {
        if (ready_) DeleteProcThreadAttributeList(get());
    }
    // Only the handles given are inherited; `handles` must outlive the list.
    Outcome init(HANDLE* handles, std::size_t count) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.assign(size / sizeof(std::uint64_t) + 1, 0);
        if (!InitializeProcThreadAttributeList(get(), 1, 0, &size)) {
            return win32_error(GetLastError(), "InitializeProcThreadAttributeList");
        }
        ready_ = true;
        if (!UpdateProcThreadAttribute(get(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, count * sizeof(HANDLE),
                                       nullptr, nullptr)) {
            return win32_error(GetLastError(), "UpdateProcThreadAttribute");
        }
        return ok_outcome();
    }
    LPPROC_THREAD_ATTRIBUTE_LIST get() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data()); }

private:
    std::vector<std::uint64_t> storage_;
    bool ready_ = false;
};

Error timed_out(Millis limit) {
    return Error::io(IoKind::timed_out, WAIT_TIMEOUT, "no end after " + std::to_string(limit.count()) + " ms");
}

}  // namespace

Result<Captured> run_capture(const std::string& program, const std::vector<std::string>& args, Millis time_limit) {
    const std::string context = "running " + program;
    const std::wstring wprogram = to_wide(program);
    if (!is_full_path(wprogram)) return Error::io(IoKind::not_found, 0, "not a full path").with_context(context);
    const auto deadline = steady_clock::now() + time_limit;

    Captured captured;
    OutputReader out(captured.out), err(captured.err);
    auto out_child = out.open();
    if (!out_child) return std::move(out_child).error().with_context(context);
    auto err_child = err.open();
    if (!err_child) return std::move(err_child).error().with_context(context);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    UniqueHandle nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!nul) return win32_error(GetLastError(), "opening NUL").with_context(context);

    HANDLE inherited[3] = {nul.get(), out_child->get(), err_child->get()};
    AttributeList attributes;
    if (auto made = attributes.init(inherited, 3); !made) return std::move(made).error().with_context(context);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nul.get();
    startup.StartupInfo.hStdOutput = out_child->get();
    startup.StartupInfo.hStdError = err_child->get();
    startup.lpAttributeList = attributes.get();

    std::vector<std::wstring> wargs;
    for (const auto& a : args) wargs.push_back(to_wide(a));
    std::wstring command_line = build_command_line(wprogram, wargs);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(wprogram.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                        &info)) {
        return win32_error(GetLastError(), "CreateProcessW").with_context(context);
    }
    CloseHandle(info.hThread);
    ChildProcess child(info.hProcess);
    // Only the child holds the write ends now, so its end closes the pipes.
    out_child->reset();
    err_child->reset();
    nul.reset();

    for (OutputReader* r : {&out, &err}) {
        if (auto started = r->start(); !started) return std::move(started).error().with_context(context);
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
        const auto left = std::chrono::duration_cast<Millis>(deadline - steady_clock::now()).count();
        if (left <= 0) return timed_out(time_limit).with_context(context);
        const DWORD wait_ms = static_cast<DWORD>(std::min<Millis::rep>(left + 1, 0x7FFFFFFF));
        const DWORD got = WaitForMultipleObjects(count, handles, FALSE, wait_ms);
        if (got == WAIT_TIMEOUT) return timed_out(time_limit).with_context(context);
        if (got >= WAIT_OBJECT_0 + count) return win32_error(GetLastError(), "waiting").with_context(context);
        const DWORD index = got - WAIT_OBJECT_0;
        if (owners[index]) {
            if (auto read = owners[index]->finish(); !read) return std::move(read).error().with_context(context);
        } else {
            child.mark_ended();
        }
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(child.get(), &code)) {
        return win32_error(GetLastError(), "GetExitCodeProcess").with_context(context);
    }
    captured.exit_code = code;
    return captured;
}

}  // namespace zelv::platform
