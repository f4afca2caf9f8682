#pragma once
// The native window loop: a window with an OpenGL 3 context and Dear ImGui on it (Win32 and
// WGL on Windows, GLFW on Linux). The client draws each frame in points; the runner draws it
// at the display's scale and paces the frames.
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/window_host.h"

namespace zelv::platform {

// A size in points (pixels at 100 % scale).
struct PointSize {
    float width = 0;
    float height = 0;
};

struct WindowOptions {
    std::string title;
    std::string app_id;  // the window class the desktop groups the window by
    PointSize inner_size;
    PointSize min_inner_size;
};

class WindowClient {
public:
    // Before the first frame and whenever the display scale changes: clear and fill Dear
    // ImGui's font atlas for text drawn at `scale` pixels per point. The runner builds the
    // atlas and uploads its texture.
    virtual void build_fonts(float scale) = 0;
    // One frame, between Dear ImGui's NewFrame and Render; sizes and the pointer are in points.
    virtual void frame(WindowHost& host) = 0;

protected:
    ~WindowClient() = default;
};

// Creates the Dear ImGui context and the window, runs frames until the window is closed (by
// the user or by WindowHost::close) and takes everything down again. An error means the
// window could not be opened or run.
Outcome run_window(std::string_view app_name, const WindowOptions& options, WindowClient& client);

}  // namespace zelv::platform
