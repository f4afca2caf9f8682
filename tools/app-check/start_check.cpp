// The real programs together: a first zelv-app starts the tray, a second one hands its invite
// link to the first and ends, and (under Wine, where the tray has its notification icon) the
// tray's menu raises the window and quits both.
#include "app_rig.h"
#include "platform/path_text.h"
#include "support/test_paths.h"
#include "window/frame_report.h"
#ifdef _WIN32
#include "desktop.h"
#endif

namespace zelv::check {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view LINK = "zelv://pair/pair.example.org:7400/ABCD-EFGH";

using RealPrograms = AppRig;

#ifdef _WIN32
HWND zelvane_window() { return FindWindowW(nullptr, L"Zelvane"); }

void save_window(HWND window, const char* name) {
    RECT box{};
    GetWindowRect(window, &box);
    const desktop::Shot shot = desktop::capture(box);
    const auto folder = testing::test_output_dir() / "app";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(testing::write_png(folder / name, shot.width(), shot.height(), shot.rgba)) << name;
}

// The connected tray's icon in this desktop's notification area.
std::optional<RECT> tray_icon() {
    std::optional<RECT> icon;
    eventually([&] {
        HWND bar = desktop::taskbar();
        return bar && (icon = desktop::find_green_icon(bar));
    }, 20s);
    return icon;
}

// Opens the tray's menu and chooses the item `up` places above its last one, Quit.
void choose_in_tray_menu(const RECT& icon, int up) {
    ASSERT_TRUE(desktop::open_icon_menu(icon)) << "the tray's menu did not open";
    desktop::choose_from_bottom(up);
}
#endif

TEST_F(RealPrograms, StartTheTrayAndHandALinkToTheRunningWindow) {
#ifndef _WIN32
    // Without a notification area the tray could only be ended by force: a stand-in holds
    // its lock instead, and the window program leaves it be.
    stand_in_for_the_tray();
#endif
    start_service(connected_service_script());
    auto first = start_app({});
    ASSERT_TRUE(first);
    ASSERT_TRUE(wait_for_window([](const FrameLog& log) { return log.has("button Disconnect"); }, 60s))
        << "no dashboard; the window shows:\n" << frame_log().nodes_text();
    EXPECT_TRUE(runs("window"));
#ifdef _WIN32
    ASSERT_TRUE(eventually([&] { return runs("tray"); }, 20s)) << "zelv-tray.exe did not start (tray.lock is free)";
#endif

    {
        // The second start must open no window: a report of its own shows if it did.
        const auto second_report = dir.path() / "report-second";
        testing::ScopedEnv own_report({{std::string(FRAME_REPORT_VARIABLE), platform::path_text(second_report)}});
        auto second = start_app({std::string(LINK)});
        ASSERT_TRUE(second);
        EXPECT_EQ(exit_code_within(*second, 30s), 0) << "the second start did not hand over and end";
        EXPECT_FALSE(std::filesystem::exists(second_report)) << "the second start opened a window";
    }
    ASSERT_TRUE(wait_for_window(
        [](const FrameLog& log) { return log.has_pair("label Your invitation", "label pair.example.org:7400"); }, 10s))
        << "the running window did not take the link; it shows:\n" << frame_log().nodes_text();
    EXPECT_TRUE(frame_log().has("button Connect")) << frame_log().nodes_text();

#ifdef _WIN32
    HWND window = zelvane_window();
    ASSERT_TRUE(window) << "no window titled Zelvane on this desktop";
    save_window(window, "invited.png");
    const auto icon = tray_icon();
    ASSERT_TRUE(icon) << "no connected tray icon in the notification area";

    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(eventually([&] { return IsIconic(window) != FALSE; }, 5s)) << "the window did not minimise";
    choose_in_tray_menu(*icon, 1);  // "Open Zelvane"
    EXPECT_TRUE(eventually([&] { return !IsIconic(window) && IsWindowVisible(window); }, 10s))
        << "Open Zelvane did not raise the window";
    EXPECT_TRUE(eventually([&] { return GetForegroundWindow() == window; }, 5s))
        << "the raised window is not in front";
    save_window(window, "raised.png");

    save_window(desktop::taskbar(), "taskbar.png");
    choose_in_tray_menu(*icon, 0);  // "Quit"
    EXPECT_EQ(exit_code_within(*first, 30s), 0) << "Quit in the tray did not end the window program";
    EXPECT_TRUE(eventually([&] { return !runs("tray"); }, 10s)) << "Quit did not end the tray";
#else
    post("quit");
    EXPECT_EQ(exit_code_within(*first, 30s), 0);
#endif
    EXPECT_FALSE(runs("window"));
}

}  // namespace
}  // namespace zelv::check
