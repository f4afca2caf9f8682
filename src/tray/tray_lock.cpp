/*
 * Takes the tray's instance lock by passing the tray's own program word.
 */
#include "tray/tray_lock.h"

#include "app/data_folder.h"

namespace zelv {

TrayLock take_tray_lock() { return take_instance_lock(TRAY_PROGRAM_WORD); }

}  // namespace zelv
