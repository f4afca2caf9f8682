/*
 * Follows the /proc link to the running program. readlink cuts a long path silently, so a full
 * buffer means trying again with twice the size, from 256 up to 32768 bytes at the eighth and last
 * attempt.
 */
#include "platform/program_path.h"

#include <unistd.h>

#include <vector>

namespace zelv::platform {

std::optional<std::string> own_program_path() {
    std::vector<char> buf(256);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
    return std::nullopt;
}

}  // namespace zelv::platform
