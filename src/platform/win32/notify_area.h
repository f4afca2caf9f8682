#pragma once
// The notification area on Windows: Shell_NotifyIconW on the event loop's hidden window.
#include <windows.h>
#include <shellapi.h>

#include <functional>

#include "platform/notify_area.h"

namespace zelv::platform {

// Messages of the event loop's hidden window.
inline constexpr UINT WM_ZELV_WAKE = WM_APP + 1;  // user events wait in the queue
inline constexpr UINT WM_ZELV_ICON = WM_APP + 2;  // the notification icon's callback
// Timers of the hidden window.
inline constexpr UINT_PTR WAKE_TIMER = 1;        // the loop's wake-up while the menu is open
inline constexpr UINT_PTR ICON_RETRY_TIMER = 2;  // adding the icon again while the shell refuses it

// Shell_NotifyIconW, or what a test puts in its place.
using ShellNotify = std::function<BOOL(DWORD message, NOTIFYICONDATAW* data)>;

class Win32TrayIcon;

class Win32TrayShell final : public TrayShell {
public:
    explicit Win32TrayShell(HWND window, ShellNotify notify = &Shell_NotifyIconW);

    Result<std::unique_ptr<TrayMenu>> create_menu() override;
    Result<std::unique_ptr<TrayImage>> create_image(std::span<const std::uint8_t> pixels) override;
    Result<std::unique_ptr<TrayIcon>> add_icon(std::string_view tooltip, const TrayImage& image,
                                               TrayMenu& menu) override;
    void on_icon_click(std::function<void(IconClick)> handler) override { on_click_ = std::move(handler); }
    void on_menu_item(std::function<void(const std::string&)> handler) override { on_menu_ = std::move(handler); }

    // The icon's callback, its tries to be added and the shell's restart; false for every
    // other message.
    bool handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    // Messages only the icon consumes (the pointer moving over it, its tries to be added): they
    // are no wake-up.
    static bool icon_only(UINT message, WPARAM wparam, LPARAM lparam);
    // Shows what changed in the items of the open menu; nothing while it is closed.
    void redraw_open_menu() const;

    void forget(const Win32TrayIcon* icon);

private:
    void open_menu(POINT at);

    HWND window_;
    ShellNotify notify_;
    UINT taskbar_created_;
    Win32TrayIcon* icon_ = nullptr;  // the window shows at most one icon
    bool menu_open_ = false;
    std::function<void(IconClick)> on_click_;
    std::function<void(const std::string&)> on_menu_;
};

}  // namespace zelv::platform
