#pragma once
// One frame's accessible tree as the system's accessibility interfaces serve it: a flat list
// of elements in reading order under the window's client area. The GUI thread builds one each
// frame from its accessibility record; the platform side serves the latest to screen readers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelv::platform {

enum class AccessRole : std::uint8_t { button, text, edit, hyperlink, list_item, radio_button };

// In client points: the toolkit's logical pixels from the client area's top-left corner.
struct PointRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const PointRect&) const = default;
};

struct AccessElement {
    // The widget's id: the element's identity from frame to frame.
    std::uint32_t id = 0;
    AccessRole role = AccessRole::text;
    std::string name;  // UTF-8
    // A field's text; absent for everything else and for a masked field.
    std::optional<std::string> value;
    bool masked = false;
    PointRect rect;
    bool enabled = true;
    bool focusable = false;
    bool focused = false;
    bool selected = false;
    // Pressing it does what a click does.
    bool invokable = false;
    bool operator==(const AccessElement&) const = default;
};

struct AccessTree {
    // Screen pixels per point for this frame (the window's dpi / 96).
    float scale = 1;
    std::vector<AccessElement> elements;
    bool operator==(const AccessTree&) const = default;
};

// What a screen reader asked for, taken by the GUI thread at the start of the next frame.
struct AccessRequest {
    enum class Kind : std::uint8_t { press, set_value };
    Kind kind = Kind::press;
    std::uint32_t id = 0;
    std::string text;  // the new value for set_value, UTF-8
    bool operator==(const AccessRequest&) const = default;
};

// A rectangle in screen pixels, as the accessibility interfaces report places.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The element's place on the screen, given where the client area's top-left pixel is. The
// edges are rounded separately, so neighbours that touch in points touch in pixels.
PixelRect to_screen_pixels(const PointRect& rect, float scale, int origin_x, int origin_y);

}  // namespace zelv::platform
