#include "platform/window/win32/win32_window.h"

#include <GL/gl.h>
#include <dwmapi.h>
#include <imgui.h>
#include <imgui_impl_win32.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/deadline.h"
#include "platform/win32/errors.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_timer.h"
#include "platform/window/win32/system_theme.h"

// Declared by the back end's header only inside "#if 0", for callers to copy.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace zelv::platform {

namespace {

constexpr DWORD STYLE = WS_OVERLAPPEDWINDOW;
// DWMWA_USE_IMMERSIVE_DARK_MODE, which older headers do not name.
constexpr DWORD DARK_MODE_ATTRIBUTE = 20;
// Posted when a screen reader asked for something: the next frame takes it at once.
constexpr UINT WM_ACCESS_REQUEST = WM_APP + 1;
// Paces the frames while the system's own loop holds the thread.
constexpr UINT_PTR INNER_LOOP_TIMER = 1;

// The outer size of a window whose client area is that many points at that DPI.
SIZE outer_size(PointSize inner, UINT dpi) {
    const float scale = static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI;
    RECT r{0, 0, std::lround(inner.width * scale), std::lround(inner.height * scale)};
    AdjustWindowRectExForDpi(&r, STYLE, FALSE, 0, dpi);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

Result<std::unique_ptr<Win32Window>> Win32Window::open(std::string_view app_name, const WindowOptions& options) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::wstring class_name = to_wide(app_name);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.style = CS_OWNDC;  // OpenGL draws through the window's own device context
    cls.lpfnWndProc = &owner_window_proc<Win32Window, &Win32Window::on_message>;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = class_name.c_str();
    if (!RegisterClassExW(&cls)) return last_windows_error("registering the window class");
    std::unique_ptr<Win32Window> w(new Win32Window(options));
    w->class_ = WindowClass(std::move(class_name), instance);

    const std::wstring title = to_wide(options.title);
    HWND window = CreateWindowExW(0, w->class_.name(), title.c_str(), STYLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, instance, w.get());
    if (!window) return last_windows_error("creating the window");
    w->window_ = UniqueWindow(window);
    // Only now is the monitor known, and with it the scale.
    if (const UINT dpi = GetDpiForWindow(window)) w->dpi_ = dpi;
    const SIZE size = outer_size(options.inner_size, w->dpi_);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    w->theme_ = read_system_theme();
    if (auto gl = w->start_opengl(); !gl) return std::move(gl).error();
    // Screen readers call from threads of their own: they only post the wake-up.
    w->access_ = std::make_unique<WindowAccess>(window, [window] { PostMessageW(window, WM_ACCESS_REQUEST, 0, 0); });
    return w;
}

// In the order of Dear ImGui's Win32 and OpenGL examples: pixel format, context, current.
Outcome Win32Window::start_opengl() {
    HDC dc = GetDC(window_.get());
    if (!dc) return last_windows_error("getting the window's device context");
    dc_ = WindowDc(window_.get(), dc);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (!format) return last_windows_error("choosing a pixel format");
    if (!SetPixelFormat(dc, format, &pfd)) return last_windows_error("setting the pixel format");
    HGLRC context = wglCreateContext(dc);
    if (!context) return last_windows_error("creating the OpenGL context");
    gl_ = GlContext(context);
    if (!wglMakeCurrent(dc, context)) return last_windows_error("making the OpenGL context current");
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::atoi(version) < 3) {
        return Error::message(std::string("OpenGL 3.0 or newer is needed; the system offers ") +
                              (version ? version : "no version"));
    }
    return ok_outcome();
}

LRESULT Win32Window::on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (const auto control = input_control(message, wparam)) {
        input_.push(*control, QueuedMessage{message, wparam, lparam});
        woke_ = true;
        // Alt+F4 and the window menu's keys still reach the system.
        if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) return DefWindowProcW(window, message, wparam, lparam);
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            closed_ = true;
            return 0;
        case WM_SIZE:
            woke_ = damaged_ = true;
            if (inner_loops_ > 0) frame_in_inner_loop();  // the content follows the edge being dragged
            return 0;
        case WM_PAINT:
            ValidateRect(window, nullptr);
            woke_ = damaged_ = true;
            if (inner_loops_ > 0) frame_in_inner_loop();
            return 0;
        // While the user drags or sizes the window or has its menu open, the system's loop
        // runs inside a message that pump() dispatched, and run_frames waits for it.
        case WM_ENTERSIZEMOVE:
        case WM_ENTERMENULOOP:
            ++inner_loops_;
            frame_in_inner_loop();
            return 0;
        case WM_EXITSIZEMOVE:
        case WM_EXITMENULOOP:
            if (inner_loops_ > 0 && --inner_loops_ == 0) KillTimer(window, INNER_LOOP_TIMER);
            return 0;
        case WM_TIMER:
            if (wparam != INNER_LOOP_TIMER) break;
            frame_in_inner_loop();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the frame covers it
        case WM_DPICHANGED: {
            dpi_ = LOWORD(wparam);
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            woke_ = true;
            return 0;
        }
        case WM_GETMINMAXINFO: {
            const SIZE min = outer_size(min_size_, dpi_);
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = POINT{min.cx, min.cy};
            return 0;
        }
        case WM_SETTINGCHANGE:
            if (lparam && std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0) {
                theme_ = read_system_theme();
                woke_ = true;
            }
            return 0;
        case WM_GETOBJECT:
            if (access_) {
                if (const auto answer = access_->answer_get_object(wparam, lparam)) return *answer;
            }
            break;
        case WM_ACCESS_REQUEST:
            woke_ = true;
            if (inner_loops_ > 0) frame_in_inner_loop();
            return 0;
        case WM_DESTROY:
            if (access_) access_->window_destroyed();
            break;
        case WM_SETCURSOR:
        case WM_DEVICECHANGE:
            if (ImGui_ImplWin32_WndProcHandler(window, message, wparam, lparam)) return 1;
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::frame_in_inner_loop() {
    KillTimer(window_.get(), INNER_LOOP_TIMER);
    if (!inner_frame_ || in_inner_frame_) return;
    in_inner_frame_ = true;
    const std::optional<SteadyTime> due = inner_frame_();
    in_inner_frame_ = false;
    if (due && inner_loops_ > 0) set_timer_until(window_.get(), INNER_LOOP_TIMER, *due);
}

void Win32Window::pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) closed_ = true;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Window::wait(std::optional<SteadyTime> until) {
    const DWORD timeout = until ? static_cast<DWORD>(millis_until(*until, INFINITE - 1)) : INFINITE;
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool Win32Window::take_wake() { return std::exchange(woke_, false); }

bool Win32Window::take_damage() { return std::exchange(damaged_, false); }

void Win32Window::release_input() {
    input_.release_frame([this](const QueuedMessage& m) {
        ImGui_ImplWin32_WndProcHandler(window_.get(), m.message, m.wparam, m.lparam);
    });
}

void Win32Window::show_at_start() { ShowWindow(window_.get(), SW_SHOWDEFAULT); }

void Win32Window::restore() {
    if (IsIconic(window_.get())) ShowWindow(window_.get(), SW_RESTORE);
}

void Win32Window::show() { ShowWindow(window_.get(), SW_SHOW); }

void Win32Window::focus() { SetForegroundWindow(window_.get()); }

void Win32Window::set_dark_title_bar(bool dark) {
    if (dark_title_bar_ == dark) return;
    dark_title_bar_ = dark;
    const BOOL value = dark ? TRUE : FALSE;
    // Windows before 10 20H1 does not know the attribute: the title bar then stays as it is.
    DwmSetWindowAttribute(window_.get(), DARK_MODE_ATTRIBUTE, &value, sizeof value);
}

void Win32Window::new_frame() {
    ImGui_ImplWin32_NewFrame();
    // The back end gives the client area in pixels, which are the window's units here.
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1, 1);
}

void Win32Window::swap_buffers() { SwapBuffers(dc_.get()); }

void Win32Window::publish_access(AccessTree tree) { access_->publish(std::move(tree)); }

std::vector<AccessRequest> Win32Window::take_access_requests() { return access_->take_requests(); }

}  // namespace zelv::platform
