#pragma once
// The window works in points: Dear ImGui gets the display size and the pointer in points and
// the framebuffer scale in pixels per point, which the OpenGL3 back end draws with.
#include <imgui.h>

namespace zelv::platform {

// Converts the IO that a platform back end's NewFrame left in window units, with
// io.DisplayFramebufferScale giving pixels per window unit, to points at `scale` pixels per
// point. A pointer outside the window stays outside.
void io_to_points(ImGuiIO& io, float scale);

}  // namespace zelv::platform
