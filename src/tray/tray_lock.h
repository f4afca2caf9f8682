#pragma once
// One tray program per user: tray.lock in the data folder, held for the tray's whole run.
#include <optional>

#include "platform/file_lock.h"

namespace zelv {

struct TrayLock {
    enum class Outcome { no_data_folder, held, refused };
    Outcome outcome = Outcome::no_data_folder;
    std::optional<platform::FileLock> lock;  // held only
};

// No data folder: run without a lock. Refused: the lock file cannot be opened or another
// tray holds it. Creates the data folder when missing.
TrayLock take_tray_lock();

}  // namespace zelv
