#pragma once
// The part of the window loop that both systems share: Dear ImGui's context and OpenGL3
// renderer, and one frame from the fonts to the buffer swap, with the requests the client
// made during it.
#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/result.h"
#include "platform/window/draw_record.h"
#include "platform/window/native_window.h"
#include "platform/window/runner.h"

namespace zelv::platform {

// Dear ImGui's context for one window. Nothing is saved: no layout file, no log file.
class ToolkitContext {
public:
    ToolkitContext();
    ~ToolkitContext();
    ToolkitContext(const ToolkitContext&) = delete;
    ToolkitContext& operator=(const ToolkitContext&) = delete;

private:
    ImGuiContext* context_;
};

class FrameCycle final : public WindowHost {
public:
    FrameCycle(WindowClient& client, NativeWindow& window) : client_(client), window_(window) {}

    // One frame: the fonts again when the scale changed, the back ends' new frame in points,
    // the client's frame, drawing and the buffer swap (unless the frame shows what is on the
    // screen already), then the client's window requests.
    Outcome run_frame();
    // When the next frame is due if no input comes first; none: only on input.
    std::optional<SteadyTime> next_frame_due() const { return due_; }
    bool close_requested() const { return close_; }

    void close() override { close_ = true; }
    void restore() override { requests_.push_back(Request::restore); }
    void show() override { requests_.push_back(Request::show); }
    void focus() override { requests_.push_back(Request::focus); }
    void next_frame_after(Millis delay) override { delay_ = delay; }
    SystemTheme system_theme() const override { return window_.system_theme(); }
    double input_time() const override;
    void set_dark_title_bar(bool dark) override { window_.set_dark_title_bar(dark); }
    void publish_access(AccessTree tree) override { window_.publish_access(std::move(tree)); }
    std::vector<AccessRequest> take_access_requests() override { return window_.take_access_requests(); }

private:
    enum class Request : std::uint8_t { restore, show, focus };
    Outcome prepare_fonts();

    WindowClient& client_;
    NativeWindow& window_;
    std::optional<float> font_scale_;  // the scale the atlas was built for
    bool device_objects_ = false;
    DrawRecord drawn_;
    std::optional<Millis> delay_;
    std::optional<SteadyTime> due_;
    bool close_ = false;
    std::vector<Request> requests_;
};

// Once the window, its GL context, Dear ImGui's context and its platform back end are there:
// starts the OpenGL3 renderer, shows the window and runs frames until it is closed, one at
// once on any input, otherwise when the client's requested time comes. In between the
// thread sleeps in the system's wait.
Outcome run_frames(WindowClient& client, NativeWindow& window);

// The system's window, its GL context, Dear ImGui's context and platform back end, then
// run_frames (win32/ and posix/ each have one).
Outcome run_native_window(std::string_view app_name, const WindowOptions& options, WindowClient& client);

}  // namespace zelv::platform
