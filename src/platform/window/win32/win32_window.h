#pragma once
// The window on Windows: a Win32 window with a WGL OpenGL context, per-monitor DPI aware, its
// input queued for Dear ImGui's Win32 back end, its accessible tree served to screen readers.
// The window procedure handles the messages of the window itself (size, DPI, minimum size,
// settings, close, accessibility) and passes input to the queue.
#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"
#include "platform/win32/window_access.h"
#include "platform/win32/window_handles.h"
#include "platform/window/input_queue.h"
#include "platform/window/native_window.h"
#include "platform/window/runner.h"
#include "platform/window/win32/win32_input.h"

namespace zelv::platform {

class Win32Window final : public NativeWindow {
public:
    // Hidden, sized for its monitor's scale, with its GL context current.
    static Result<std::unique_ptr<Win32Window>> open(std::string_view app_name, const WindowOptions& options);
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return window_.get(); }

    void pump() override;
    void wait(std::optional<SteadyTime> until) override;
    bool take_wake() override;
    bool take_damage() override;
    bool input_pending() const override { return !input_.empty(); }
    void release_input() override;
    bool closed() const override { return closed_; }

    void show_at_start() override;
    void restore() override;
    void show() override;
    void focus() override;
    void set_dark_title_bar(bool dark) override;
    SystemTheme system_theme() const override { return theme_; }
    float scale() const override { return static_cast<float>(dpi_) / USER_DEFAULT_SCREEN_DPI; }
    void new_frame() override;
    void swap_buffers() override;
    void publish_access(AccessTree tree) override;
    std::vector<AccessRequest> take_access_requests() override;
    void set_inner_frame(InnerFrame frame) override { inner_frame_ = std::move(frame); }

private:
    explicit Win32Window(const WindowOptions& options) : min_size_(options.min_inner_size) {}
    LRESULT on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    Outcome start_opengl();
    // Inside a size, move or menu loop: one frame now, and a timer for the next.
    void frame_in_inner_loop();

    PointSize min_size_;
    WindowClass class_;
    UniqueWindow window_;
    WindowDc dc_;
    GlContext gl_;
    // Let go before the window: it tells screen readers that its elements are gone.
    std::unique_ptr<WindowAccess> access_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    SystemTheme theme_ = SystemTheme::none;
    std::optional<bool> dark_title_bar_;
    bool woke_ = false;
    bool damaged_ = false;
    bool closed_ = false;
    InputQueue<QueuedMessage> input_;
    InnerFrame inner_frame_;
    int inner_loops_ = 0;  // the system's size, move or menu loops now running
    // A frame's own window calls (show, restore) can send messages back into the procedure.
    bool in_inner_frame_ = false;
};

}  // namespace zelv::platform
