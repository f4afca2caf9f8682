/*
 * Reports a lock as held when its file exists and trying to lock it fails.
 */
#include "app/lock_probe.h"

#include "platform/file_lock.h"
#include "platform/files.h"

namespace zelv {

bool lock_is_held(const std::filesystem::path& lock_file) {
    if (!platform::file_exists(lock_file)) return false;
    return !platform::try_lock_file(lock_file).has_value();
}

}  // namespace zelv
