/*
 * Turns GLFW's callbacks into queued input and two flags, and hands that input to Dear ImGui's
 * back end a frame's share at a time. The callbacks run while pump() or wait() processes events,
 * find their object through the window's user pointer and set woke_ or damaged_, which the take_
 * methods read and clear. release_input() has to come before new_frame() for its button changes to
 * count in the same frame. Sizes given in points become pixels through scale_, which follows the
 * display.
 */
#include "platform/window/posix/glfw_window.h"

#include <imgui.h>
#include <imgui_impl_glfw.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

namespace zelv::platform {

namespace {

// buttons_ has five entries and new_frame() copies them all into io.MouseDown, so a different
// button count has to stop the build.
static_assert(ImGuiMouseButton_COUNT == 5);

// Rounds to the nearest pixel: 333 points at scale 1.5 are 499.5, so 500, where a bare cast would
// give 499.
int pixels(float points, float scale) { return static_cast<int>(std::lround(points * scale)); }

}  // namespace

// glfwGetError also clears the error, so call this once, straight after the call that failed and
// on the same thread.
Error glfw_error(std::string context) {
    const char* description = nullptr;
    glfwGetError(&description);
    return Error::message(description ? description : "GLFW gave no reason").with_context(std::move(context));
}

GlfwWindow::GlfwWindow(GLFWwindow* window, const WindowOptions& options)
    : window_(window), min_size_(options.min_inner_size) {}

// GLFW must still be running here, so the object has to go before glfwTerminate.
GlfwWindow::~GlfwWindow() { glfwDestroyWindow(window_); }

Result<std::unique_ptr<GlfwWindow>> GlfwWindow::open(std::string_view app_name, const WindowOptions& options) {
    // Sized for the primary monitor's scale first, corrected once the window knows its own.
    float guess = 1;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) glfwGetMonitorContentScale(monitor, &guess, nullptr);
    if (!(guess > 0)) guess = 1;
    const std::string name(app_name);
    // Hints persist from one window to the next, so they start from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, name.c_str());
    GLFWwindow* handle = glfwCreateWindow(pixels(options.inner_size.width, guess), pixels(options.inner_size.height, guess),
                                          options.title.c_str(), nullptr, nullptr);
    if (!handle) return glfw_error("creating the window");
    // From here the object owns the handle, and an early return would destroy the window too.
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(handle, options));
    // The callbacks dereference this pointer, so it is set before they are installed. The object
    // stays at its heap address when the unique_ptr is returned.
    glfwSetWindowUserPointer(handle, window.get());
    glfwMakeContextCurrent(handle);
    // Applies to the current context, hence after glfwMakeContextCurrent; buffer swaps then wait
    // for the display's refresh.
    glfwSwapInterval(1);
    float scale = guess;
    glfwGetWindowContentScale(handle, &scale, nullptr);
    window->scale_ = scale > 0 ? scale : 1;
    // With a guess of 1 and a real scale of 2, a width of 800 points was created as 800 pixels and
    // becomes 1600 here.
    if (window->scale_ != guess) {
        glfwSetWindowSize(handle, pixels(options.inner_size.width, window->scale_),
                          pixels(options.inner_size.height, window->scale_));
    }
    window->apply_size_limits();
    window->install_callbacks();
    return window;
}

GlfwWindow& GlfwWindow::of(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::apply_size_limits() {
    glfwSetWindowSizeLimits(window_, pixels(min_size_.width, scale_), pixels(min_size_.height, scale_), GLFW_DONT_CARE,
                            GLFW_DONT_CARE);
}

void GlfwWindow::install_callbacks() {
    // Dear ImGui's back end gets this input later, a frame's share at a time (see release_input).
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int mods) {
        of(w).input_.push(button, Input{Kind::button, button, 0, action, mods});
        of(w).woke_ = true;
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        // Key 32 becomes control 48, clear of the mouse buttons' numbers. GLFW reports keys it
        // does not know as -1; as NO_CONTROL they do not hold each other back. A repeat counts as
        // a change of its key, so it can end a frame's share.
        of(w).input_.push(key >= 0 ? FIRST_KEY_CONTROL + key : NO_CONTROL, Input{Kind::key, key, scancode, action, mods});
        of(w).woke_ = true;
    });
    glfwSetCharCallback(window_, [](GLFWwindow* w, unsigned int c) {
        of(w).input_.push(NO_CONTROL, Input{Kind::character, static_cast<int>(c)});
        of(w).woke_ = true;
    });
    glfwSetScrollCallback(window_, [](GLFWwindow* w, double x, double y) {
        of(w).input_.push(NO_CONTROL, Input{Kind::scroll, 0, 0, 0, 0, x, y});
        of(w).woke_ = true;
    });
    glfwSetCursorEnterCallback(window_, [](GLFWwindow* w, int entered) {
        of(w).input_.push(NO_CONTROL, Input{Kind::enter, entered});
        of(w).woke_ = true;
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        of(w).input_.push(NO_CONTROL, Input{Kind::focus, focused});
        of(w).woke_ = true;
    });
    // The back end reads the pointer itself each frame; a move only asks for one.
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double, double) { of(w).woke_ = true; });
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { of(w).woke_ = of(w).damaged_ = true; });
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) { of(w).woke_ = of(w).damaged_ = true; });
    glfwSetWindowContentScaleCallback(window_, [](GLFWwindow* w, float x, float) {
        GlfwWindow& self = of(w);
        if (x > 0) self.scale_ = x;
        // The limits are held by GLFW in pixels, so the same minimum in points needs new numbers
        // at the new scale.
        self.apply_size_limits();
        self.woke_ = true;
    });
}

void GlfwWindow::pump() { glfwPollEvents(); }

void GlfwWindow::wait(std::optional<SteadyTime> until) {
    if (!until) {
        glfwWaitEvents();
        return;
    }
    // GLFW does not accept a negative timeout, so a time already past only polls, which still
    // delivers waiting events.
    const std::chrono::duration<double> left = *until - std::chrono::steady_clock::now();
    if (left.count() > 0) {
        glfwWaitEventsTimeout(left.count());
    } else {
        glfwPollEvents();
    }
}

bool GlfwWindow::take_wake() { return std::exchange(woke_, false); }

bool GlfwWindow::take_damage() { return std::exchange(damaged_, false); }

void GlfwWindow::release_input() {
    input_.release_frame([this](const Input& in) {
        switch (in.kind) {
            case Kind::button:
                // GLFW can report more than five buttons; the extra ones are not mirrored here but
                // still go to the back end.
                if (in.code >= 0 && in.code < static_cast<int>(buttons_.size())) buttons_[in.code] = in.action == GLFW_PRESS;
                ImGui_ImplGlfw_MouseButtonCallback(window_, in.code, in.action, in.mods);
                break;
            case Kind::key: ImGui_ImplGlfw_KeyCallback(window_, in.code, in.scancode, in.action, in.mods); break;
            case Kind::character: ImGui_ImplGlfw_CharCallback(window_, static_cast<unsigned int>(in.code)); break;
            case Kind::scroll: ImGui_ImplGlfw_ScrollCallback(window_, in.x, in.y); break;
            case Kind::enter: ImGui_ImplGlfw_CursorEnterCallback(window_, in.code); break;
            case Kind::focus: ImGui_ImplGlfw_WindowFocusCallback(window_, in.code); break;
        }
    });
}

bool GlfwWindow::closed() const { return glfwWindowShouldClose(window_); }

void GlfwWindow::restore() {
    // glfwRestoreWindow would also undo a maximised window, so it is called only for a minimised
    // one.
    if (glfwGetWindowAttrib(window_, GLFW_ICONIFIED)) glfwRestoreWindow(window_);
}

void GlfwWindow::show() { glfwShowWindow(window_); }

void GlfwWindow::focus() { glfwFocusWindow(window_); }

void GlfwWindow::new_frame() {
    ImGui_ImplGlfw_NewFrame();
    // The back end reads the buttons from GLFW, which has already seen input still queued.
    ImGuiIO& io = ImGui::GetIO();
    // After a quick left click GLFW already reports the button up, yet buttons_[0] stays true for
    // this frame; the queued release clears it in the next.
    for (std::size_t i = 0; i < buttons_.size(); ++i) io.MouseDown[i] = buttons_[i];
}

void GlfwWindow::swap_buffers() { glfwSwapBuffers(window_); }

}  // namespace zelv::platform
