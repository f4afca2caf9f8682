/*
 * Drives a Windows desktop through plain Win32 calls: GDI copies screen pixels, window enumeration
 * finds windows by class, and SendInput injects mouse and keyboard input. A tray check takes the
 * taskbar window, has its pixels searched for the icon's box, and passes that box on so a
 * right-click at its centre opens the menu. The arrow keys then act on that open menu. Nothing is
 * remembered between calls, so the order lies with the caller and the icon's box holds only while
 * the icon stays in place.
 */
#include "desktop.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace zelv::desktop {

Shot capture(RECT area) {
    Shot shot{area, {}};
    const int w = shot.width(), h = shot.height();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top of the screen area, as
    // Shot::at expects. With 32 bits per pixel the rows have no padding.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    shot.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    // GDI stores blue, green, red, so the outer two channels swap places. Its fourth byte carries
    // no usable alpha, hence the fixed 255.
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
        shot.rgba[i] = bgra[i + 2];
        shot.rgba[i + 1] = bgra[i + 1];
        shot.rgba[i + 2] = bgra[i];
        shot.rgba[i + 3] = 255;
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first. The pixels were copied before this because the bitmap owns the memory behind
    // `bits`.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

Shot magnified(const Shot& shot, int times) {
    Shot big{{0, 0, shot.width() * times, shot.height() * times}, {}};
    big.rgba.resize(static_cast<std::size_t>(big.width()) * big.height() * 4);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            // Integer division maps each block of `times` by `times` pixels to one source pixel:
            // with times 3, columns 6 to 8 all read column 2.
            std::copy_n(shot.at(x / times, y / times), 4, &big.rgba[(static_cast<std::size_t>(y) * big.width() + x) * 4]);
        }
    }
    return big;
}

bool wait_for(const std::function<bool()>& done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        if (done()) return true;
        Sleep(20);
    }
    // One last question after the deadline, so a condition that came true during the final sleep
    // still counts, and with ms 0 it is asked once.
    return done();
}

HWND visible_window_of_class(const wchar_t* cls) {
    struct Search {
        const wchar_t* cls;
        HWND found;
    } search{cls, nullptr};
    // The callback captures nothing, so the search state travels through the LPARAM. Returning
    // FALSE ends the enumeration at the first match.
    EnumWindows(
        [](HWND window, LPARAM arg) -> BOOL {
            auto* s = reinterpret_cast<Search*>(arg);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (!IsWindowVisible(window) || std::wstring_view(name) != s->cls) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND taskbar() { return visible_window_of_class(L"Shell_TrayWnd"); }

namespace {

// The green of the connected icons, blended onto the taskbar.
bool icon_pixel(const std::uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 15; }

}  // namespace

std::optional<RECT> find_green_icon(HWND bar) {
    RECT bar_rect{};
    GetWindowRect(bar, &bar_rect);
    const Shot shot = capture(bar_rect);
    // The box starts inside out, so the first green pixel sets all four edges; a left edge still
    // at LONG_MAX means none was found. Right and bottom are exclusive: a lone pixel at (5, 7)
    // gives 5, 7, 6, 8.
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!icon_pixel(shot.at(x, y))) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    if (box.left == LONG_MAX) return std::nullopt;
    // The pixel positions count from the taskbar's corner; the pointer needs screen coordinates.
    OffsetRect(&box, bar_rect.left, bar_rect.top);
    return box;
}

void end_children_with_this_process() {
    // The handle stays open for the whole run: the job ends with it.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    // Children join the job by inheritance, so this must run before anything is started; processes
    // started earlier stay outside it.
    AssignProcessToJobObject(job, GetCurrentProcess());
}

// Carries no position, so a button event lands wherever the pointer already is.
void mouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void key(WORD vk) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

POINT centre(const RECT& box) { return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

HWND open_icon_menu(const RECT& icon) {
    const POINT at = centre(icon);
    SetCursorPos(at.x, at.y);
    mouse(MOUSEEVENTF_MOVE);
    mouse(MOUSEEVENTF_RIGHTDOWN);
    mouse(MOUSEEVENTF_RIGHTUP);
    HWND menu = nullptr;
    // "#32768" is the system's window class for popup menus. The condition stores the handle as it
    // tests it, so after five seconds without a menu the result is still null.
    wait_for([&] { return (menu = visible_window_of_class(L"#32768")) != nullptr; }, 5000);
    return menu;
}

void choose_from_bottom(int up) {
    // From no selection, Up selects the bottom item.
    for (int i = 0; i <= up; ++i) key(VK_UP);
    key(VK_RETURN);
}

}  // namespace zelv::desktop
