/*
 * Runs the WARP tool's status command if its file can be found.
 */
#include "platform/warp_client.h"

#include <sys/stat.h>

#include "platform/run_capture.h"

namespace zelv::platform {

const std::string_view WARP_CLI = "/usr/bin/warp-cli";

std::optional<Result<std::string>> warp_status(Millis time_limit) {
    const std::string path(WARP_CLI);
    struct stat st;
    // Checked first so that a missing tool gives nullopt, apart from a tool that ran and failed.
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return capture_stdout({path, "status"}, time_limit);
}

}  // namespace zelv::platform
