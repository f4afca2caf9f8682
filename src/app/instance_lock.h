#pragma once
// One window program and one tray program per user: each holds "{program}.lock" in the data
// folder for its whole run.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/clock.h"
#include "platform/file_lock.h"

namespace zelv {

struct InstanceLock {
    enum class Outcome { no_data_folder, held, refused };
    Outcome outcome = Outcome::no_data_folder;
    std::optional<platform::FileLock> lock;  // held only
};

// The other program's probe takes a free lock for a moment, so a lock found taken is tried
// again for this long before another instance is taken to run.
inline constexpr Millis INSTANCE_LOCK_LIMIT{100};
inline constexpr Millis INSTANCE_LOCK_PAUSE{2};

// Locks the file, trying again for that long while another holds it.
std::optional<platform::FileLock> lock_with_patience(const std::filesystem::path& file, const Clock& clock,
                                                     const std::function<void(Millis)>& sleep);

// Creates the data folder when missing and takes the program's lock file in it. Refused:
// the file could not be opened or locked in all that time. No folder: no lock is needed.
InstanceLock take_instance_lock(const std::optional<std::filesystem::path>& folder, std::string_view program,
                                const Clock& clock, const std::function<void(Millis)>& sleep);

// The same in the user's data folder, with the steady clock and a real sleep.
InstanceLock take_instance_lock(std::string_view program);

// The window program's start: window.lock, or refused when another window program runs
// (that start then hands its command on through the inbox).
InstanceLock take_window_lock();

}  // namespace zelv
