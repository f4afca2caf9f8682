/*
 * Takes a program's lock file in the data folder, trying again for a short while, and reports one
 * of three outcomes. The shorter overloads end in the one that gets its folder, clock and sleep
 * from the caller. The lock travels inside the returned InstanceLock, so the caller has to keep
 * that object for as long as the lock is needed.
 */
#include "app/instance_lock.h"

#include "app/data_folder.h"
#include "core/keep_trying.h"
#include "platform/files.h"
#include "platform/period_wait.h"

namespace zelv {

std::optional<platform::FileLock> lock_with_patience(const std::filesystem::path& file, const Clock& clock,
                                                     const std::function<void(Millis)>& sleep) {
    return keep_trying(Patience{INSTANCE_LOCK_LIMIT, INSTANCE_LOCK_PAUSE, clock, sleep},
                       [&] { return platform::try_lock_file(file); });
}

InstanceLock take_instance_lock(const std::optional<std::filesystem::path>& folder, std::string_view program,
                                const Clock& clock, const std::function<void(Millis)>& sleep) {
    // The default outcome is no_data_folder, which differs from refused.
    if (!folder) return {};
    // A failure here is left to the lock attempt to tell.
    (void)platform::create_folders(*folder);
    auto lock = lock_with_patience(lock_file_path(*folder, program), clock, sleep);
    if (!lock) return {InstanceLock::Outcome::refused, std::nullopt};
    return {InstanceLock::Outcome::held, std::move(lock)};
}

InstanceLock take_instance_lock(std::string_view program) {
    const SteadyClock clock;
    return take_instance_lock(data_folder(), program, clock, platform::wait_period);
}

InstanceLock take_window_lock() { return take_instance_lock(WINDOW_PROGRAM_WORD); }

}  // namespace zelv
