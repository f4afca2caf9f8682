#pragma once
// What the check programs do on a Wine desktop, as a person would: find windows, take
// screenshots of the screen, move the pointer, click and type.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelv::desktop {

// A part of the screen as straight RGBA pixels.
struct Shot {
    RECT area{};
    std::vector<std::uint8_t> rgba;
    int width() const { return area.right - area.left; }
    int height() const { return area.bottom - area.top; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width() + x) * 4]; }
};

Shot capture(RECT area);
// Nearest-neighbour enlargement, for a person to look at single pixels.
Shot magnified(const Shot& shot, int times);

// Asks `done` every 20 ms until it holds; false when it still does not after `ms`.
bool wait_for(const std::function<bool()>& done, DWORD ms);

// The first visible top-level window of that class; null when there is none.
HWND visible_window_of_class(const wchar_t* cls);

// The taskbar of this desktop (it holds the notification area); null when there is none.
HWND taskbar();
// The box around the green pixels of the connected tray icon in the taskbar, in screen
// coordinates; none when there is no such icon.
std::optional<RECT> find_green_icon(HWND bar);

// Puts this process in a job that ends every process started from it, also their children,
// when this process ends, however it ends.
void end_children_with_this_process();

void mouse(DWORD flags);
void key(WORD vk);
POINT centre(const RECT& box);

// Right-clicks the icon and waits for its menu; the menu's window, or null.
HWND open_icon_menu(const RECT& icon);
// With a menu open: selects the item `up` steps above the bottom one (0: the bottom one) with
// the arrow keys and chooses it with Enter.
void choose_from_bottom(int up);

}  // namespace zelv::desktop
