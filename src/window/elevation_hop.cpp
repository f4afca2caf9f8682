/*
 * Decides whether an elevated start hands over to a new one through Explorer, with the marker
 * file's last write time as the only memory between the two processes.
 */
#include "window/elevation_hop.h"

#include <utility>

#include "platform/path_text.h"

namespace zelv {

bool unelevate_marker_is_fresh(platform::SystemTime written, platform::SystemTime now) {
    const auto age = now - written;
    // With 100 ns ticks, an age of 299'999'999 is fresh and 300'000'000 is not; a negative age
    // means the clock was set back.
    return age >= platform::SystemTicks::zero() && age < UNELEVATE_MARKER_FRESHNESS;
}

bool hop_out_of_elevation(const std::optional<std::string>& invite, const AppStart& start) {
    if (!start.process_elevated()) return false;
    const auto folder = start.temporary_folder();
    if (!folder) return false;
    const auto marker = *folder / platform::path_from_utf8(UNELEVATE_MARKER_NAME);
    if (const auto info = start.file_information(marker);
        info && unelevate_marker_is_fresh(info->last_write, start.system_time())) {
        return false;  // an earlier hop came back elevated: run as we are
    }
    // Written before Explorer starts, so the new process finds it; without a marker a loop could
    // not be stopped, hence no hop.
    if (!start.create_or_truncate(marker)) return false;
    std::string argument;
    if (invite) {
        argument = *invite;
    } else if (auto own = start.own_program_path()) {
        argument = std::move(*own);
    } else {
        return false;
    }
    return start.start_explorer(argument).ok();
}

}  // namespace zelv
