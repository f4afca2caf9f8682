#pragma once
// The window on Linux: a GLFW window with an OpenGL 3 context, its input queued for Dear
// ImGui's GLFW back end, at GLFW's content scale.
#include <GLFW/glfw3.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "platform/window/input_queue.h"
#include "platform/window/native_window.h"
#include "platform/window/runner.h"

namespace zelv::platform {

// GLFW's last error, with a context line.
Error glfw_error(std::string context);

class GlfwWindow final : public NativeWindow {
public:
    // Hidden, with its GL context current. GLFW must be started.
    static Result<std::unique_ptr<GlfwWindow>> open(std::string_view app_name, const WindowOptions& options);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    GLFWwindow* handle() const { return window_; }

    void pump() override;
    void wait(std::optional<SteadyTime> until) override;
    bool take_wake() override;
    bool take_damage() override;
    bool input_pending() const override { return !input_.empty(); }
    void release_input() override;
    bool closed() const override;

    void show_at_start() override { show(); }
    void restore() override;
    void show() override;
    void focus() override;
    void set_dark_title_bar(bool) override {}
    SystemTheme system_theme() const override { return SystemTheme::none; }
    float scale() const override { return scale_; }
    void new_frame() override;
    void swap_buffers() override;
    // The native build is for tests: nothing is exported to an accessibility service.
    void publish_access(AccessTree) override {}
    std::vector<AccessRequest> take_access_requests() override { return {}; }

private:
    enum class Kind : std::uint8_t { button, key, character, scroll, enter, focus };
    struct Input {
        Kind kind;
        int code = 0;  // button, key or character
        int scancode = 0;
        int action = 0;
        int mods = 0;
        double x = 0, y = 0;  // scroll offsets
    };

    GlfwWindow(GLFWwindow* window, const WindowOptions& options);
    static GlfwWindow& of(GLFWwindow* window);
    void install_callbacks();
    void apply_size_limits();

    GLFWwindow* window_;
    PointSize min_size_;
    float scale_ = 1;
    bool woke_ = false;
    bool damaged_ = false;
    InputQueue<Input> input_;
    // The buttons as the delivered input left them: GLFW's own state may already be ahead.
    std::array<bool, 5> buttons_{};
};

}  // namespace zelv::platform
