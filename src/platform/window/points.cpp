/*
 * Converts display size and pointer through pixels into points, then leaves the framebuffer scale
 * as pixels per point.
 */
#include "platform/window/points.h"

namespace zelv::platform {

void io_to_points(ImGuiIO& io, float scale) {
    if (!(scale > 0)) scale = 1;
    const ImVec2 pixels_per_unit = io.DisplayFramebufferScale;
    // At 1 pixel per unit and scale 2, a width of 1600 becomes 800 points.
    io.DisplaySize = ImVec2(io.DisplaySize.x * pixels_per_unit.x / scale, io.DisplaySize.y * pixels_per_unit.y / scale);
    if (ImGui::IsMousePosValid(&io.MousePos)) {
        io.MousePos = ImVec2(io.MousePos.x * pixels_per_unit.x / scale, io.MousePos.y * pixels_per_unit.y / scale);
    }
    io.DisplayFramebufferScale = ImVec2(scale, scale);
}

}  // namespace zelv::platform
