#include "platform/route_table.h"

#include <windows.h>

#include "platform/run_capture.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

Result<RouteTable> read_route_table(Millis time_limit) {
    // From the system folder by full path: a "route" found elsewhere could be anything.
    wchar_t dir[MAX_PATH];
    const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return last_windows_error("finding the system folder");
    const std::string route = from_wide(std::wstring_view(dir, n)) + "\\route.exe";
    auto text = capture_stdout({route, "print", "-4"}, time_limit);
    if (!text) return std::move(text).error();
    return RouteTable{RouteTableForm::route_print, std::move(*text)};
}

}  // namespace zelv::platform
