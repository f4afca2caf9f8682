/*
 * Converts a rectangle in client points to screen pixels by scaling and rounding its edges, then
 * adding the client area's origin.
 */
#include "platform/access_tree.h"

#include <cmath>

namespace zelv::platform {

PixelRect to_screen_pixels(const PointRect& rect, float scale, int origin_x, int origin_y) {
    const auto pixel = [scale](float points) { return static_cast<int>(std::lround(double(points) * scale)); };
    const int left = pixel(rect.x);
    const int top = pixel(rect.y);
    // At scale 1.5, x 1 and width 1 give edges 2 and 3, so width 1.
    return PixelRect{origin_x + left, origin_y + top, pixel(rect.x + rect.width) - left,
                     pixel(rect.y + rect.height) - top};
}

}  // namespace zelv::platform
