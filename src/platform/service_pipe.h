#pragma once
// The client end of the service's pipe: a named pipe on Windows, a Unix-domain stream socket
// on Linux. Opening never waits: a busy or missing pipe fails at once.
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_stream.h"
#include "core/result.h"

namespace zelv::platform {

#ifdef _WIN32
inline constexpr std::string_view SERVICE_PIPE_PATH = "\\\\.\\pipe\\zelv";
#else
inline constexpr std::string_view SERVICE_PIPE_PATH = "/run/zelv.sock";
#endif

enum class PeerCheck {
    pipe_only,  // the path must name a pipe (Windows) or a socket (Linux)
    service,    // and its server must be the installed service: session 0 on Windows, root on Linux
};

// Access refused is the kind permission_denied; a peer that fails the check is refused
// before a byte is written.
Result<std::unique_ptr<ByteStream>> open_service_pipe(const std::string& path, PeerCheck check);

}  // namespace zelv::platform
