/*
 * Asks the WARP tool for its status, or gives nullopt when no file lies at its path.
 */
#include "platform/warp_client.h"

#include "platform/file_info.h"
#include "platform/run_capture.h"

namespace zelv::platform {

std::optional<Result<std::string>> warp_status(Millis time_limit) {
    const std::string path(WARP_CLI);
    if (!path_exists(path)) return std::nullopt;
    return capture_stdout({path, "status"}, time_limit);
}

}  // namespace zelv::platform
