/*
 * Listens on a Unix-domain socket bound to a path and wraps each accepted client in a stream. The
 * socket is bound and listening before the listener is handed out, so a client may connect before
 * the first accept and waits in the backlog until then.
 */
#include "platform/pipe_server.h"

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/posix/errors.h"
#include "platform/posix/socket_address.h"
#include "platform/posix/socket_stream.h"

namespace zelv::platform {

namespace {

class SocketListener final : public PipeListener {
public:
    explicit SocketListener(UniqueFd socket) : socket_(std::move(socket)) {}

    Result<std::unique_ptr<ByteStream>> accept() override {
        for (;;) {
            // SOCK_NONBLOCK applies to the client alone. The listening socket was made without it,
            // so this call blocks until a client comes.
            UniqueFd client(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (client) return std::unique_ptr<ByteStream>(std::make_unique<SocketStream>(std::move(client)));
            if (errno != EINTR) return errno_error(errno);
        }
    }

private:
    UniqueFd socket_;
};

}  // namespace

Result<std::unique_ptr<PipeListener>> listen_pipe(const std::string& path) {
    auto address = socket_address(path);
    if (!address) return std::move(address).error();
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return errno_error(errno);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0 ||
        ::listen(socket.get(), 16) != 0) {
        return errno_error(errno);
    }
    return std::unique_ptr<PipeListener>(std::make_unique<SocketListener>(std::move(socket)));
}

}  // namespace zelv::platform
