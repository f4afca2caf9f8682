#include "tray/tray_lock.h"

#include "app/data_folder.h"
#include "platform/files.h"

namespace zelv {

TrayLock take_tray_lock() {
    const auto folder = data_folder();
    if (!folder) return {};
    // A failure here is left to the lock attempt to tell.
    (void)platform::create_folders(*folder);
    auto lock = platform::try_lock_file(lock_file_path(*folder, TRAY_PROGRAM_WORD));
    if (!lock) return {TrayLock::Outcome::refused, std::nullopt};
    return {TrayLock::Outcome::held, std::move(lock)};
}

}  // namespace zelv
