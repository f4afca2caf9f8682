#pragma once
// A Unix-domain socket address from a path, refusing what cannot be one.
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/result.h"

namespace zelv::platform {

inline Result<sockaddr_un> socket_address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A NUL byte would cut the path short, or name the abstract namespace.
    if (path.empty() || path.find('\0') != std::string::npos) return Error::io(IoKind::other, 0, "not a socket path");
    if (path.size() >= sizeof address.sun_path) {
        return Error::io(IoKind::other, ENAMETOOLONG, "the socket path is too long");
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

}  // namespace zelv::platform
