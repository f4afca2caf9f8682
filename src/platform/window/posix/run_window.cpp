#include <imgui_impl_glfw.h>

#include "platform/window/frame_cycle.h"
#include "platform/window/posix/glfw_window.h"
#include "platform/window/scoped_stop.h"

namespace zelv::platform {

Outcome run_native_window(std::string_view app_name, const WindowOptions& options, WindowClient& client) {
    if (!glfwInit()) return glfw_error("starting GLFW");
    const ScopedStop<&glfwTerminate> glfw;
    auto window = GlfwWindow::open(app_name, options);
    if (!window) return std::move(window).error();
    const ToolkitContext toolkit;
    // Without the back end's own callbacks: the window queues the input and hands it on.
    if (!ImGui_ImplGlfw_InitForOpenGL((*window)->handle(), false)) {
        return Error::message("starting Dear ImGui's GLFW back end");
    }
    const ScopedStop<&ImGui_ImplGlfw_Shutdown> backend;
    return run_frames(client, **window);
}

}  // namespace zelv::platform
