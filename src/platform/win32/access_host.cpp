/*
 * Converts between the bridge's element coordinates, which are unscaled and relative to the client
 * area, and screen pixels. The window's client origin is asked for on each call, so a moved window
 * needs no update here.
 */
#include "platform/win32/access_host.h"

namespace zelv::platform {
namespace {

POINT client_origin(HWND window) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

}  // namespace

PixelRect AccessHost::screen_rect(const PointRect& rect) const {
    const POINT origin = client_origin(window);
    return to_screen_pixels(rect, bridge->scale(), origin.x, origin.y);
}

PixelRect AccessHost::client_rect() const {
    RECT client{};
    GetClientRect(window, &client);
    const POINT origin = client_origin(window);
    return PixelRect{origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

bool AccessHost::point_in_client(double screen_x, double screen_y) const {
    const PixelRect client = client_rect();
    // Right and bottom edges are outside: with left 100 and width 50, 149 is in and 150 is not.
    return screen_x >= client.left && screen_y >= client.top && screen_x < client.left + client.width &&
           screen_y < client.top + client.height;
}

std::optional<std::uint32_t> AccessHost::element_at(double screen_x, double screen_y) const {
    if (!point_in_client(screen_x, screen_y)) return std::nullopt;
    const POINT origin = client_origin(window);
    // A scale that is not positive would break the division, so 1 stands in. With origin 100 and
    // scale 1.5, screen x 250 becomes 100.
    const double scale = bridge->scale() > 0 ? bridge->scale() : 1.0;
    return bridge->element_at_point(static_cast<float>((screen_x - origin.x) / scale),
                                    static_cast<float>((screen_y - origin.y) / scale));
}

}  // namespace zelv::platform
