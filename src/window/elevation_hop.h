#pragma once
// The hop out of an elevated start: an elevated window program starts itself again through
// the shell, which runs it with the user's normal rights, and ends. A marker file in the
// temporary folder stops a second hop within 30 s, so a shell that runs it elevated again
// cannot make it loop.
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_time.h"
#include "window/start_system.h"

namespace zelv {

inline constexpr std::string_view UNELEVATE_MARKER_NAME = "zelvane-unelevate";
inline constexpr platform::SystemTicks UNELEVATE_MARKER_FRESHNESS{300'000'000};  // 30 s

// Less than 30 s old and not from the future.
bool unelevate_marker_is_fresh(platform::SystemTime written, platform::SystemTime now);

// True when the program started again unelevated and this start should end with 0. The one
// argument passed on is the invite link when there is one, else the program's own path;
// every failure on the way leaves the start running elevated, silently.
bool hop_out_of_elevation(const std::optional<std::string>& invite, const AppStart& start);

}  // namespace zelv
