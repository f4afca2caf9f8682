/*
 * Opens the window, then Dear ImGui's context, then the back end on the window's handle; the
 * locals are destroyed in reverse, so the back end shuts down while both still exist.
 */
#include <imgui_impl_win32.h>

#include "platform/window/frame_cycle.h"
#include "platform/window/scoped_stop.h"
#include "platform/window/win32/win32_window.h"

namespace zelv::platform {

Outcome run_native_window(std::string_view app_name, const WindowOptions& options, WindowClient& client) {
    auto window = Win32Window::open(app_name, options);
    if (!window) return std::move(window).error();
    const ToolkitContext toolkit;
    // The window procedure feeds the back end.
    if (!ImGui_ImplWin32_Init((*window)->handle())) return Error::message("starting Dear ImGui's Win32 back end");
    const ScopedStop<&ImGui_ImplWin32_Shutdown> backend;
    return run_frames(client, **window);
}

}  // namespace zelv::platform
