/*
 * Reads the setting afresh from the registry on each call and keeps no copy.
 */
#include "platform/window/win32/system_theme.h"

#include <windows.h>

namespace zelv::platform {

SystemTheme read_system_theme() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The DWORD filter makes a value of another type fail, which also ends as none.
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) return SystemTheme::none;
    return value ? SystemTheme::light : SystemTheme::dark;
}

}  // namespace zelv::platform
