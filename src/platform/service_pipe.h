#pragma once
// The client end of the service's pipe: a named pipe on Windows, a Unix-domain stream socket
// on Linux. Opening never waits for a busy pipe: it fails at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/byte_stream.h"
#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

#ifdef _WIN32
inline constexpr std::string_view SERVICE_PIPE_PATH = "\\\\.\\pipe\\zelv";
#else
inline constexpr std::string_view SERVICE_PIPE_PATH = "/run/zelv.sock";
#endif

// Who a pipe's server runs as: its session on Windows, its user on Linux. The installed
// service runs in session 0 (Windows services) or as root (Linux).
using PeerId = std::uint32_t;
inline constexpr PeerId SERVICE_PEER = 0;

// The path must name a pipe (Windows) or a socket (Linux); with `server`, its server must
// also run as that peer.
struct PeerCheck {
    std::optional<PeerId> server;
};

// Who a server this process makes runs as.
PeerId own_peer_id();

// Access refused is the kind permission_denied; a peer that fails the check is refused
// before a byte is written. An open not finished by the deadline fails as timed_out.
Result<std::unique_ptr<ByteStream>> open_service_pipe(const std::string& path, const PeerCheck& check,
                                                      SteadyTime deadline);

}  // namespace zelv::platform
