// Which window messages wait for a frame, and which button or key each one changes.
#include <gtest/gtest.h>

#ifdef _WIN32
#include "platform/window/input_queue.h"
#include "platform/window/win32/win32_input.h"

namespace zelv::platform {
namespace {

TEST(Win32Input, ControlsOfTheMessages) {
    struct Case {
        const char* reason;
        UINT message;
        WPARAM wparam;
        // There are three kinds of answer: a number for the button or key that changes, NO_CONTROL
        // for input that waits its turn but changes none, and nullopt for a message that does not
        // wait in the queue at all.
        std::optional<int> control;
    };
    // Both extra buttons arrive in the same messages, and the high word of wparam tells them
    // apart: XBUTTON1 gives 3, XBUTTON2 gives 4. Keys add their virtual key code to
    // FIRST_KEY_CONTROL, whether the message is a plain or a system one.
    const Case cases[] = {
        {"left press", WM_LBUTTONDOWN, 0, 0},
        {"left double click is a press of the same button", WM_LBUTTONDBLCLK, 0, 0},
        {"left release", WM_LBUTTONUP, 0, 0},
        {"right", WM_RBUTTONUP, 0, 1},
        {"middle", WM_MBUTTONDOWN, 0, 2},
        {"back", WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), 3},
        {"forward is a button of its own", WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), 4},
        {"Tab", WM_KEYDOWN, VK_TAB, FIRST_KEY_CONTROL + VK_TAB},
        {"Alt with a key", WM_SYSKEYUP, VK_F4, FIRST_KEY_CONTROL + VK_F4},
        {"characters change no state", WM_CHAR, 'a', NO_CONTROL},
        {"the pointer's moves keep their place", WM_MOUSEMOVE, 0, NO_CONTROL},
        {"focus changes keep their place", WM_KILLFOCUS, 0, NO_CONTROL},
        {"not input", WM_SIZE, 0, std::nullopt},
        {"the cursor shape is answered at once", WM_SETCURSOR, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The optionals are compared whole, so NO_CONTROL and nullopt cannot pass for each other.
        EXPECT_EQ(input_control(c.message, c.wparam), c.control);
    }
}

}  // namespace
}  // namespace zelv::platform
#endif
