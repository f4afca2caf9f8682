#pragma once
// What the UI Automation and MSAA objects of one window share: the window and the bridge to
// its GUI thread. Both answer from whatever thread the system calls them on, so they only ask
// the bridge and the window's place on the screen, never the window itself.
#include <windows.h>

#include <memory>
#include <optional>

#include "platform/access_bridge.h"

namespace zelv::platform {

struct AccessHost {
    HWND window = nullptr;
    std::shared_ptr<AccessBridge> bridge;

    // Where an element is on the screen, in pixels.
    PixelRect screen_rect(const PointRect& rect) const;
    // The client area on the screen.
    PixelRect client_rect() const;
    // The element under a screen pixel; none outside the client area or between elements.
    std::optional<std::uint32_t> element_at(double screen_x, double screen_y) const;
    bool point_in_client(double screen_x, double screen_y) const;
};

}  // namespace zelv::platform
