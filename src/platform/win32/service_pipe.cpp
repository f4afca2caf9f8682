#include "platform/service_pipe.h"

#include <windows.h>

#include <mutex>

#include "core/concat.h"
#include "platform/call_by_deadline.h"
#include "platform/win32/errors.h"
#include "platform/win32/pipe_stream.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

struct Opened {
    UniqueHandle pipe;
    DWORD error = 0;
};

// The thread that runs an open, for cancelling it once its caller has given up.
class Opener {
public:
    // False when the caller has given up already: then nothing is opened.
    bool begin() {
        std::lock_guard lock(mutex_);
        if (given_up_) return false;
        thread_.reset(OpenThread(THREAD_TERMINATE, FALSE, GetCurrentThreadId()));
        return true;
    }
    // An open that has begun and not reached the system yet runs on until it ends by itself.
    void give_up() {
        std::lock_guard lock(mutex_);
        given_up_ = true;
        if (thread_) CancelSynchronousIo(thread_.get());
    }

private:
    std::mutex mutex_;
    bool given_up_ = false;
    UniqueHandle thread_;
};

// CreateFileW has no time limit and can block: on a pipe of another machine, or on a path
// that names a file under an opportunistic lock. So it runs on a thread of its own.
Result<UniqueHandle> open_pipe(const std::string& path, SteadyTime deadline) {
    auto opener = std::make_shared<Opener>();
    auto opened = call_by_deadline<Opened>(
        [opener, wide = to_wide(path)] {
            if (!opener->begin()) return Opened{UniqueHandle(), ERROR_OPERATION_ABORTED};
            // No WaitNamedPipe: a busy pipe fails at once. The server may identify this client
            // but not act in its name.
            UniqueHandle pipe(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING,
                                          FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                          nullptr));
            const DWORD error = pipe ? 0 : GetLastError();
            return Opened{std::move(pipe), error};
        },
        [opener] { opener->give_up(); }, deadline);
    if (!opened) return std::move(opened).error();
    if (!opened->pipe) return win32_error(opened->error);
    return std::move(opened->pipe);
}

}  // namespace

PeerId own_peer_id() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return static_cast<PeerId>(session);
}

Result<std::unique_ptr<ByteStream>> open_service_pipe(const std::string& path, const PeerCheck& check,
                                                      SteadyTime deadline) {
    // A NUL byte would cut the path short.
    if (path.find('\0') != std::string::npos) return Error::io(IoKind::other, 0, "not a pipe path");
    auto pipe = open_pipe(path, deadline);
    if (!pipe) return std::move(pipe).error();
    // Checked before a byte is written: the path may name a file or a device.
    if (GetFileType(pipe->get()) != FILE_TYPE_PIPE) {
        return Error::io(IoKind::other, 0, "the path does not name a pipe");
    }
    if (check.server) {
        ULONG session = 0;
        if (!GetNamedPipeServerSessionId(pipe->get(), &session)) return win32_error(GetLastError());
        if (session != *check.server) {
            return Error::io(IoKind::other, 0,
                             concat("the pipe's server is not the service: it runs in session ", std::to_string(session)));
        }
    }
    return PipeStream::wrap(std::move(pipe).value(), false);
}

}  // namespace zelv::platform
