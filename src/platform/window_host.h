#pragma once
// What a window runner offers the code that draws each frame: the window requests, the
// frame pacing, the system theme, the input clock and the accessible tree. The runner
// implements it on Windows (Win32 with OpenGL) and Linux (GLFW); tests of the frame update
// hand in a fake.
#include <cstdint>
#include <vector>

#include "core/clock.h"
#include "platform/access_tree.h"

namespace zelv::platform {

// The system's light or dark preference; none where the system reports nothing.
enum class SystemTheme : std::uint8_t { none, light, dark };

class WindowHost {
public:
    // Ask the window to close once this frame is done.
    virtual void close() = 0;
    // Restore from minimised, make visible, bring to the foreground; the frame update asks
    // for them in that order.
    virtual void restore() = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    // The next frame comes after this long unless input comes first; the last request of a
    // frame wins.
    virtual void next_frame_after(Millis delay) = 0;
    virtual SystemTheme system_theme() const = 0;
    // The toolkit's input time in seconds (spinners and the braid scene turn with it).
    virtual double input_time() const = 0;
    // The title bar follows the palette in use (ignored where the system cannot).
    virtual void set_dark_title_bar(bool dark) = 0;
    // The frame's accessible tree, once it is drawn: what screen readers read until the next
    // (dropped where the system is not served).
    virtual void publish_access(AccessTree tree) = 0;
    // What screen readers asked for since the last frame, taken before the frame is drawn.
    virtual std::vector<AccessRequest> take_access_requests() = 0;

protected:
    ~WindowHost() = default;
};

}  // namespace zelv::platform
