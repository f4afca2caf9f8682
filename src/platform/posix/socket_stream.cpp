/*
 * Tries each send or recv first and polls only when the socket reports that it would block, then
 * tries again. Both calls return what one successful transfer moved, so a write may take fewer
 * bytes than given and the caller must send the rest. The deadline is a fixed point in time, so
 * repeated waits share it instead of starting afresh.
 */
#include "platform/posix/socket_stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <climits>

#include "platform/deadline.h"
#include "platform/posix/errors.h"

namespace zelv::platform {

Result<std::size_t> SocketStream::write(std::string_view bytes, SteadyTime deadline) {
    for (;;) {
        // MSG_NOSIGNAL: a peer that has gone is an error value, not a SIGPIPE.
        const ssize_t n = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno_error(errno);
        if (auto waited = wait_for(POLLOUT, deadline); !waited) return std::move(waited).error();
    }
}

Result<std::size_t> SocketStream::read(std::span<char> into, SteadyTime deadline) {
    for (;;) {
        const ssize_t n = ::recv(socket_.get(), into.data(), into.size(), 0);
        // With a non-empty buffer, 0 means the peer has ended its side of the stream.
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno_error(errno);
        if (auto waited = wait_for(POLLIN, deadline); !waited) return std::move(waited).error();
    }
}

Outcome SocketStream::wait_for(short events, SteadyTime deadline) {
    pollfd entry{socket_.get(), events, 0};
    // The time left is worked out anew for each poll, with INT_MAX as the limit because poll takes
    // an int.
    const int ready = ::poll(&entry, 1, static_cast<int>(millis_until(deadline, INT_MAX)));
    if (ready < 0) return errno_error(errno);
    if (ready == 0) return Error::io(IoKind::timed_out, ETIMEDOUT, "timed out");
    return ok_outcome();  // ready, hung up or failed: the next call tells which
}

}  // namespace zelv::platform
