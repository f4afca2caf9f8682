#pragma once
// One tray program per user: tray.lock in the data folder, held for the tray's whole run.
#include "app/instance_lock.h"

namespace zelv {

using TrayLock = InstanceLock;

// No data folder: run without a lock. Refused: the lock file cannot be opened or another
// tray holds it. Creates the data folder when missing.
TrayLock take_tray_lock();

}  // namespace zelv
