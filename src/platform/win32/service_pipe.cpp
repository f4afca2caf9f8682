#include "platform/service_pipe.h"

#include <windows.h>

#include "core/concat.h"
#include "platform/win32/errors.h"
#include "platform/win32/pipe_stream.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

Result<std::unique_ptr<ByteStream>> open_service_pipe(const std::string& path, PeerCheck check) {
    // A NUL byte would cut the path short.
    if (path.find('\0') != std::string::npos) return Error::io(IoKind::other, 0, "not a pipe path");
    // No WaitNamedPipe: a busy pipe fails at once. The server may identify this client but
    // not act in its name.
    UniqueHandle pipe(CreateFileW(to_wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (!pipe) return win32_error(GetLastError());
    // Checked before a byte is written: the path may name a file or a device.
    if (GetFileType(pipe.get()) != FILE_TYPE_PIPE) {
        return Error::io(IoKind::other, 0, "the path does not name a pipe");
    }
    if (check == PeerCheck::service) {
        ULONG session = 0;
        if (!GetNamedPipeServerSessionId(pipe.get(), &session)) return win32_error(GetLastError());
        if (session != 0) {
            return Error::io(IoKind::other, 0,
                             concat("the pipe's server is not the service: it runs in session ", std::to_string(session)));
        }
    }
    return PipeStream::wrap(std::move(pipe), false);
}

}  // namespace zelv::platform
