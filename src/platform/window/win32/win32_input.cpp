#include "platform/window/win32/win32_input.h"

#include "platform/window/input_queue.h"

namespace zelv::platform {

namespace {

// Dear ImGui's button numbers.
constexpr int LEFT = 0, RIGHT = 1, MIDDLE = 2, BACK = 3, FORWARD = 4;

}  // namespace

std::optional<int> input_control(UINT message, WPARAM wparam) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: return LEFT;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: return RIGHT;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: return MIDDLE;
        case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: case WM_XBUTTONUP:
            return GET_XBUTTON_WPARAM(wparam) == XBUTTON1 ? BACK : FORWARD;
        case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
            // The back end keeps the state of the first 256 virtual keys only.
            return wparam < 256 ? FIRST_KEY_CONTROL + static_cast<int>(wparam) : NO_CONTROL;
        // Kept in order with the buttons and keys around them.
        case WM_CHAR: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: case WM_MOUSEMOVE: case WM_MOUSELEAVE:
        case WM_SETFOCUS: case WM_KILLFOCUS:
            return NO_CONTROL;
        default: return std::nullopt;
    }
}

}  // namespace zelv::platform
