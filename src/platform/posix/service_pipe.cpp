#include "platform/service_pipe.h"

#include <sys/socket.h>
#include <unistd.h>

#include "core/concat.h"
#include "platform/posix/errors.h"
#include "platform/posix/socket_address.h"
#include "platform/posix/socket_stream.h"

namespace zelv::platform {

PeerId own_peer_id() { return static_cast<PeerId>(::geteuid()); }

// A Unix-domain connect never waits, so it needs no deadline.
Result<std::unique_ptr<ByteStream>> open_service_pipe(const std::string& path, const PeerCheck& check, SteadyTime) {
    auto address = socket_address(path);
    if (!address) return std::move(address).error();
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket) return errno_error(errno);
    // A full backlog gives EAGAIN at once: a busy service fails the open, it is not waited for.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        return errno_error(errno);
    }
    if (check.server) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return errno_error(errno);
        if (peer.uid != *check.server) {
            return Error::io(IoKind::other, 0,
                             concat("the socket's server is not the service: it runs as user ", std::to_string(peer.uid)));
        }
    }
    return std::unique_ptr<ByteStream>(std::make_unique<SocketStream>(std::move(socket)));
}

}  // namespace zelv::platform
