// tray-gui-check TRAY_EXE OUT_DIR: run inside a Wine virtual desktop (its taskbar holds a
// notification area). Starts the tray in demo mode, finds its icon by colour, checks that
// image and tooltip change, opens the menu with a right click, checks that icon and menu lines
// still change while it is open, picks Quit with the keyboard and expects exit code 0.
// Screenshots go to OUT_DIR. Prints "tray check passed" or "tray check failed: ..." (the test
// matches these: the desktop does not pass exit codes on).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop.h"
#include "support/test_paths.h"

namespace {

using namespace zelv::desktop;

// Keeps each picture once: how many different ones were seen.
void keep_distinct(std::vector<std::vector<std::uint8_t>>& seen, std::vector<std::uint8_t> pixels) {
    if (std::find(seen.begin(), seen.end(), pixels) == seen.end()) seen.push_back(std::move(pixels));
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
        if (!wait_for([&] { return (bar = taskbar()) != nullptr; }, 10000)) {
            return fail("this desktop has no taskbar");
        }
        RECT bar_rect{};
        GetWindowRect(bar, &bar_rect);
        std::optional<RECT> icon;
        if (!wait_for([&] { return (icon = find_green_icon(bar)).has_value(); }, 15000)) {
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
        const POINT middle = centre(*icon);
        SetCursorPos(middle.x, middle.y);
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
        HWND menu = open_icon_menu(*icon);
        if (!menu) return fail("the menu did not open");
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
        choose_from_bottom(0);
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
