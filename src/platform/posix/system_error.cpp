/*
 * Sorts an errno value into a broad kind for callers to branch on, while the error keeps the exact
 * code, the system's message and the caller's context.
 */
#include "platform/posix/system_error.h"

#include <cerrno>
#include <system_error>

namespace zelv::platform {

namespace {

IoKind kind_of(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
        return IoKind::permission_denied;
    case ENOENT:
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist there either.
    case ENOTDIR:
        return IoKind::not_found;
    case EPIPE:
    case ECONNRESET:
        return IoKind::broken_pipe;
    case EINTR:
        return IoKind::interrupted;
    case ETIMEDOUT:
        return IoKind::timed_out;
    default:
        return IoKind::other;
    }
}

}  // namespace

Error errno_error(int code, std::string context) {
    return Error::io(kind_of(code), code, std::generic_category().message(code)).with_context(std::move(context));
}

}  // namespace zelv::platform
