#pragma once
// Owners of a window and what is drawn into it: the window class, the window, its device
// context and an OpenGL context; each let go on every path. Assigning one hands the old
// value to the temporary, which lets it go. And the window procedure that finds the owner.
#include <windows.h>

#include <string>
#include <utility>

namespace zelv::platform {

class WindowClass {
public:
    WindowClass() = default;
    WindowClass(std::wstring name, HINSTANCE instance) : name_(std::move(name)), instance_(instance) {}
    WindowClass(WindowClass&& other) noexcept
        : name_(std::exchange(other.name_, {})), instance_(std::exchange(other.instance_, nullptr)) {}
    WindowClass& operator=(WindowClass&& other) noexcept {
        std::swap(name_, other.name_);
        std::swap(instance_, other.instance_);
        return *this;
    }
    ~WindowClass() {
        if (instance_) UnregisterClassW(name_.c_str(), instance_);
    }
    const wchar_t* name() const { return name_.c_str(); }

private:
    std::wstring name_;
    HINSTANCE instance_ = nullptr;
};

// Destroying the window runs its window procedure once more: the window's state pointer is
// cleared first, so that it never sees an owner that is half taken down.
class UniqueWindow {
public:
    UniqueWindow() = default;
    explicit UniqueWindow(HWND window) : window_(window) {}
    UniqueWindow(UniqueWindow&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    UniqueWindow& operator=(UniqueWindow&& other) noexcept {
        std::swap(window_, other.window_);
        return *this;
    }
    ~UniqueWindow() {
        if (!window_) return;
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The window procedure of windows that carry their owner: CreateWindowEx's parameter is kept
// in GWLP_USERDATA, and each message from then on goes to the owner's handler.
template <class Owner, LRESULT (Owner::*Handle)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK owner_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!owner) return DefWindowProcW(window, message, wparam, lparam);
    return (owner->*Handle)(window, message, wparam, lparam);
}

class WindowDc {
public:
    WindowDc() = default;
    WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
    WindowDc(WindowDc&& other) noexcept
        : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        std::swap(window_, other.window_);
        std::swap(dc_, other.dc_);
        return *this;
    }
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

// Made current on the thread that owns it; no longer current once deleted.
class GlContext {
public:
    GlContext() = default;
    explicit GlContext(HGLRC context) : context_(context) {}
    GlContext(GlContext&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}
    GlContext& operator=(GlContext&& other) noexcept {
        std::swap(context_, other.context_);
        return *this;
    }
    ~GlContext() {
        if (!context_) return;
        if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context_);
    }
    HGLRC get() const { return context_; }

private:
    HGLRC context_ = nullptr;
};

}  // namespace zelv::platform
