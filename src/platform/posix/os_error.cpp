/*
 * Builds an Error from an errno value and the action that failed: ENOENT with "opening x" gives
 * kind not_found and "opening x: No such file or directory". A value without a case gets kind
 * other.
 */
#include "platform/posix/os_error.h"

#include <cerrno>
#include <system_error>

namespace zelv::platform {

Error errno_error(int err, const std::string& what) {
    IoKind kind = IoKind::other;
    switch (err) {
    case ENOENT: kind = IoKind::not_found; break;
    case EACCES:
    case EPERM: kind = IoKind::permission_denied; break;
    case EPIPE: kind = IoKind::broken_pipe; break;
    case EINTR: kind = IoKind::interrupted; break;
    case ETIMEDOUT: kind = IoKind::timed_out; break;
    default: break;
    }
    return Error::io(kind, err, what + ": " + std::generic_category().message(err));
}

}  // namespace zelv::platform
