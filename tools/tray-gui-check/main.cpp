// tray-gui-check TRAY_EXE OUT_DIR: run inside a Wine virtual desktop (its taskbar holds a
// notification area). Starts the tray in demo mode, finds its icon by colour, checks that
// image and tooltip change, opens the menu with a right click, checks that icon and menu lines
// still change while it is open, picks Quit with the keyboard and expects exit code 0.
// Screenshots go to OUT_DIR. Prints "tray check passed" or "tray check failed: ..." (the test
// matches these: the desktop does not pass exit codes on).
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

struct Shot {
    RECT area{};
    std::vector<std::uint8_t> rgba;
    int width() const { return area.right - area.left; }
    int height() const { return area.bottom - area.top; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width() + x) * 4]; }
};

Shot capture(RECT area) {
    Shot shot{area, {}};
    const int w = shot.width(), h = shot.height();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    shot.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
        shot.rgba[i] = bgra[i + 2];
        shot.rgba[i + 1] = bgra[i + 1];
        shot.rgba[i + 2] = bgra[i];
        shot.rgba[i + 3] = 255;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// Nearest-neighbour enlargement, for a person to look at the icon's pixels.
Shot magnified(const Shot& shot, int times) {
    Shot big{{0, 0, shot.width() * times, shot.height() * times}, {}};
    big.rgba.resize(static_cast<std::size_t>(big.width()) * big.height() * 4);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            std::copy_n(shot.at(x / times, y / times), 4, &big.rgba[(static_cast<std::size_t>(y) * big.width() + x) * 4]);
        }
    }
    return big;
}

// Keeps each picture once: how many different ones were seen.
void keep_distinct(std::vector<std::vector<std::uint8_t>>& seen, std::vector<std::uint8_t> pixels) {
    if (std::find(seen.begin(), seen.end(), pixels) == seen.end()) seen.push_back(std::move(pixels));
}

bool wait_for(const std::function<bool()>& done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        if (done()) return true;
        Sleep(20);
    }
    return done();
}

HWND visible_window_of_class(const wchar_t* cls) {
    struct Search {
        const wchar_t* cls;
        HWND found;
    } search{cls, nullptr};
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

// The icon's pixels: green of the connected icons, blended onto the taskbar.
bool icon_pixel(const std::uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 15; }

std::optional<RECT> find_icon(const Shot& bar) {
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            if (!icon_pixel(bar.at(x, y))) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    if (box.left == LONG_MAX) return std::nullopt;
    OffsetRect(&box, bar.area.left, bar.area.top);
    return box;
}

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

struct Check {
    std::filesystem::path out_dir;
    PROCESS_INFORMATION tray{};
    std::string failure;

    bool fail(std::string why) {
        failure = std::move(why);
        return false;
    }

    void save(const char* name, const Shot& shot) const {
        zelv::testing::write_png(out_dir / name, shot.width(), shot.height(), shot.rgba);
    }

    bool run(const std::wstring& tray_exe) {
        std::wstring command = L"\"" + tray_exe + L"\" --demo";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(tray_exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &tray)) {
            return fail("the tray did not start");
        }
        HWND bar = nullptr;
        if (!wait_for([&] { return (bar = visible_window_of_class(L"Shell_TrayWnd")) != nullptr; }, 10000)) {
            return fail("this desktop has no taskbar");
        }
        RECT bar_rect{};
        GetWindowRect(bar, &bar_rect);
        std::optional<RECT> icon;
        if (!wait_for([&] { return (icon = find_icon(capture(bar_rect))).has_value(); }, 15000)) {
            save("tray-taskbar.png", capture(bar_rect));
            return fail("no green icon in the notification area");
        }
        RECT corner{bar_rect.right - 260, bar_rect.top - 130, bar_rect.right, bar_rect.bottom};
        save("tray-icon.png", capture(corner));
        save("tray-icon-x8.png", magnified(capture(RECT{icon->left - 2, icon->top - 2, icon->right + 2, icon->bottom + 2}), 8));

        // Connected with traffic: the picture moves several times a second.
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < 20; ++i) {
            keep_distinct(frames, capture(*icon).rgba);
            Sleep(100);
        }
        std::printf("distinct icon pictures in 2 s: %zu\n", frames.size());
        if (frames.size() < 3) return fail("the icon's picture does not change");

        // The tooltip shows on hover; the demo's rates change it every half second.
        const POINT centre{(icon->left + icon->right) / 2, (icon->top + icon->bottom) / 2};
        SetCursorPos(centre.x, centre.y);
        mouse(MOUSEEVENTF_MOVE);
        HWND tip = nullptr;
        if (!wait_for([&] { return (tip = visible_window_of_class(L"tooltips_class32")) != nullptr; }, 5000)) {
            return fail("no tooltip over the icon");
        }
        RECT tip_rect{};
        GetWindowRect(tip, &tip_rect);
        const Shot first_tip = capture(tip_rect);
        save("tray-tooltip.png", capture(corner));
        bool tip_changed = wait_for(
            [&] {
                GetWindowRect(tip, &tip_rect);
                return capture(tip_rect).rgba != first_tip.rgba;
            },
            4000);
        std::printf("tooltip changed while shown: %s\n", tip_changed ? "yes" : "no");
        if (!tip_changed) return fail("the tooltip does not change");

        // Right click: the menu opens; Up selects its last item, Quit.
        mouse(MOUSEEVENTF_RIGHTDOWN);
        mouse(MOUSEEVENTF_RIGHTUP);
        HWND menu = nullptr;
        if (!wait_for([&] { return (menu = visible_window_of_class(L"#32768")) != nullptr; }, 5000)) {
            return fail("the menu did not open");
        }
        Sleep(300);
        save("tray-menu.png", capture(corner));

        // The tick goes on while the menu is open: the icon moves and the rate line changes.
        RECT menu_rect{};
        GetWindowRect(menu, &menu_rect);
        std::vector<std::vector<std::uint8_t>> open_frames, menu_pictures;
        for (int i = 0; i < 30; ++i) {
            keep_distinct(open_frames, capture(*icon).rgba);
            keep_distinct(menu_pictures, capture(menu_rect).rgba);
            Sleep(100);
        }
        save("tray-menu-later.png", capture(corner));
        std::printf("with the menu open, in 3 s: %zu icon pictures, %zu menu pictures\n", open_frames.size(),
                    menu_pictures.size());
        if (open_frames.size() < 3) return fail("the icon stands still while the menu is open");
        if (menu_pictures.size() < 2) return fail("the menu's lines stand still while it is open");
        key(VK_UP);
        key(VK_RETURN);
        if (WaitForSingleObject(tray.hProcess, 10000) != WAIT_OBJECT_0) return fail("Quit did not end the tray");
        DWORD code = 1;
        GetExitCodeProcess(tray.hProcess, &code);
        if (code != 0) return fail("the tray ended with exit code " + std::to_string(code));
        return true;
    }

    ~Check() {
        if (tray.hProcess) {
            if (WaitForSingleObject(tray.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(tray.hProcess, 1);
            CloseHandle(tray.hProcess);
            CloseHandle(tray.hThread);
        }
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::printf("tray check failed: usage: tray-gui-check TRAY_EXE OUT_DIR\n");
        return 2;
    }
    Check check;
    check.out_dir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(check.out_dir, ec);
    // Quit looks for a window program in the data folder: give it an empty one.
    const auto data = std::filesystem::temp_directory_path() / ("zelv-tray-check-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(data, ec);
    SetEnvironmentVariableW(L"APPDATA", data.wstring().c_str());
    const bool passed = check.run(argv[1]);
    std::filesystem::remove_all(data, ec);
    if (passed) {
        std::printf("tray check passed\n");
        return 0;
    }
    std::printf("tray check failed: %s\n", check.failure.c_str());
    return 1;
}
