/*
 * Samples an arc at 17 evenly spaced angles, both ends included: 0.0625 is 1/16, so i = 16 gives
 * a1.
 */
#include "ui/kit.h"

namespace zelv {

std::array<ImVec2, 17> arc_points(float cx, float cy, float radius, float a0, float a1) {
    std::array<ImVec2, 17> points;
    for (int i = 0; i <= 16; ++i) {
        const float a = a0 + (static_cast<float>(i) * (a1 - a0)) * 0.0625f;
        points[static_cast<std::size_t>(i)] = ImVec2(cx, cy) + direction(a) * radius;
    }
    return points;
}

}  // namespace zelv
