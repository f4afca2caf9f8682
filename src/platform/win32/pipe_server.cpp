/*
 * Listens on a named pipe and hands out each connected client as a byte stream. listen_pipe
 * creates the first instance and the event; accept waits on the current instance, creates its
 * successor and wraps the connected one in a PipeStream.
 */
#include "platform/pipe_server.h"

#include <windows.h>

#include "platform/win32/errors.h"
#include "platform/win32/pipe_stream.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

// With `first` set, creation fails if the name is already in use, so a second server cannot join
// the same name. Later instances must leave the flag out, because the name then exists.
UniqueHandle create_instance(const std::wstring& name, bool first) {
    return UniqueHandle(CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, PIPE_UNLIMITED_INSTANCES,
        65536, 65536, 0, nullptr));
}

class NamedPipeListener final : public PipeListener {
public:
    NamedPipeListener(std::wstring name, UniqueHandle first, UniqueHandle event)
        : name_(std::move(name)), next_(std::move(first)), event_(std::move(event)) {}

    Result<std::unique_ptr<ByteStream>> accept() override {
        // Empty after an accept that could not create the next instance: that client was still
        // served, and the failure shows here.
        if (!next_) return Error::io(IoKind::other, 0, "no pipe instance to listen on");
        OVERLAPPED overlapped{};
        overlapped.hEvent = event_.get();
        ResetEvent(event_.get());
        // An overlapped connect reports its outcome through the error code: pending means no
        // client yet, and the wait below has no time limit; ERROR_PIPE_CONNECTED means a client
        // came between creation and this call, which is a success.
        if (!ConnectNamedPipe(next_.get(), &overlapped)) {
            const DWORD code = GetLastError();
            DWORD unused = 0;
            if (code == ERROR_IO_PENDING) {
                if (!GetOverlappedResult(next_.get(), &overlapped, &unused, TRUE)) return win32_error(GetLastError());
            } else if (code != ERROR_PIPE_CONNECTED) {
                return win32_error(code);
            }
        }
        UniqueHandle connected = std::move(next_);
        // A free instance must exist at all times, or a client connecting meanwhile would find
        // none to open.
        next_ = create_instance(name_, false);  // before the client is served
        return PipeStream::wrap(std::move(connected), true);
    }

private:
    std::wstring name_;
    UniqueHandle next_;
    UniqueHandle event_;
};

}  // namespace

Result<std::unique_ptr<PipeListener>> listen_pipe(const std::string& path) {
    std::wstring name = to_wide(path);
    UniqueHandle first = create_instance(name, true);
    if (!first) return win32_error(GetLastError());
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return win32_error(GetLastError());
    return std::unique_ptr<PipeListener>(
        std::make_unique<NamedPipeListener>(std::move(name), std::move(first), std::move(event)));
}

}  // namespace zelv::platform
