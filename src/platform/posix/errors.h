/*
 * Sorts an errno value into an I/O kind and builds an Error that keeps the number and the system's
 * text; a value without a case becomes other.
 */
#pragma once
// errno values as Errors with their I/O kind.
#include <cerrno>
#include <system_error>

#include "core/error.h"

namespace zelv::platform {

inline IoKind io_kind_of_errno(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return IoKind::permission_denied;
    case ENOENT: return IoKind::not_found;
    // Both mean that the peer has gone.
    case EPIPE:
    case ECONNRESET: return IoKind::broken_pipe;
    case EINTR: return IoKind::interrupted;
    case ETIMEDOUT: return IoKind::timed_out;
    default: return IoKind::other;
    }
}

inline Error errno_error(int err) {
    return Error::io(io_kind_of_errno(err), err, std::generic_category().message(err));
}

}  // namespace zelv::platform
