#pragma once
// What the shared window loop needs of the window on each system: its events and waiting,
// the window requests, the system's settings, the platform back end's new frame and the
// buffer swap.
#include <functional>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "platform/window_host.h"

namespace zelv::platform {

class NativeWindow {
public:
    // Handles the events that are waiting, without waiting for more.
    virtual void pump() = 0;
    // Sleeps until an event comes or the time (if any) is reached.
    virtual void wait(std::optional<SteadyTime> until) = 0;
    // Whether input, a resize or anything else that needs a frame came since the last call.
    virtual bool take_wake() = 0;
    // Whether the window's pixels were lost or its size changed since the last call: then the
    // next frame is drawn even when it holds what the last one did.
    virtual bool take_damage() = 0;
    virtual bool input_pending() const = 0;
    // Hands this frame's share of the queued input to the platform back end.
    virtual void release_input() = 0;
    // The user asked the window to close.
    virtual bool closed() const = 0;

    // The first show, as the program was asked to start where the system says so.
    virtual void show_at_start() = 0;
    virtual void restore() = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void set_dark_title_bar(bool dark) = 0;
    virtual SystemTheme system_theme() const = 0;
    // Pixels per point of the display the window is on.
    virtual float scale() const = 0;
    // The platform back end's NewFrame: display size and pointer in window units, and
    // io.DisplayFramebufferScale as pixels per window unit.
    virtual void new_frame() = 0;
    virtual void swap_buffers() = 0;
    // The window's accessible tree and what screen readers asked of it (WindowHost's).
    virtual void publish_access(AccessTree tree) = 0;
    virtual std::vector<AccessRequest> take_access_requests() = 0;

    // Some systems hold the thread in a loop of their own while the user drags or sizes the
    // window or has its menu open. Meanwhile the window keeps frames coming through this: it
    // runs one and says when the next is due (none: only on input). Where no such loop
    // exists, nothing calls it.
    using InnerFrame = std::function<std::optional<SteadyTime>()>;
    virtual void set_inner_frame(InnerFrame frame) { static_cast<void>(frame); }

protected:
    ~NativeWindow() = default;
};

}  // namespace zelv::platform
