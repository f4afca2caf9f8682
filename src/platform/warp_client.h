#pragma once
// The Cloudflare WARP client's command-line tool, which tells whether WARP is on.
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

// Where the tool is always installed.
#ifdef _WIN32
inline constexpr std::string_view WARP_CLI = "C:\\Program Files\\Cloudflare\\Cloudflare WARP\\warp-cli.exe";
#else
inline constexpr std::string_view WARP_CLI = "/usr/bin/warp-cli";
#endif

// The output of "{WARP_CLI} status"; none when the tool does not exist.
std::optional<Result<std::string>> warp_status(Millis time_limit);

}  // namespace zelv::platform
