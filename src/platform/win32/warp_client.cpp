/*
 * Asks the WARP command line program for its status and returns the captured output.
 */
#include "platform/warp_client.h"

#include <windows.h>

#include "platform/run_capture.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

const std::string_view WARP_CLI = "C:\\Program Files\\Cloudflare\\Cloudflare WARP\\warp-cli.exe";

std::optional<Result<std::string>> warp_status(Millis time_limit) {
    const std::string path(WARP_CLI);
    // No value means that nothing was found at the path; failures of the run itself arrive inside
    // the Result.
    if (GetFileAttributesW(to_wide(path).c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return capture_stdout({path, "status"}, time_limit);
}

}  // namespace zelv::platform
