// The notification icon on the real Windows message path (under Wine in CI).
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/event_loop.h"
#include "platform/win32/notify_area.h"

namespace zelv::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Drives a real EventLoop on the test's own thread: Script supplies what happens at each wake, and
// Fixture builds the menu, image and icon. Icon events are posted to the loop's window, which is
// found by class name among this thread's windows, and are handled while run is pumping. Shell
// calls go through a function handed to the loop, so LateShell can refuse adds and record the ones
// that succeed. Where an open popup menu holds the test thread, a second thread plays the user.
HWND this_threads_window() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring_view(name) != L"ZelvaneTrayWindow") return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            // Ends the enumeration at the first match; TRUE above moves on to the next window.
            // With no match the handle stays null, which the tests assert against.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Wine has no Shell_NotifyIconGetRect; changing nothing succeeds only for an icon that is there.
bool icon_shown(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    // The shell identifies an icon by its window and this number together, so it must equal the id
    // the icon was added with.
    data.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &data);
}

// Packs the message in the layout of notification icon version 4: the pointer position in wParam,
// the event in the low word of lParam and the icon id, 1, in the high word.
void post_icon_event(HWND window, UINT event) { PostMessageW(window, WM_ZELV_ICON, MAKEWPARAM(10, 10), MAKELPARAM(event, 1)); }

struct Script final : LoopHandler {
    // Must be set before run is called, since calling an empty std::function throws.
    std::function<void(WakeCause, LoopControl&)> on_wake;
    void new_events(WakeCause cause, LoopControl& loop) override { on_wake(cause, loop); }
    // Ignored, so a posted user event shows in these tests only through the wake it causes.
    void user_event(TrayUserEvent, LoopControl&) override {}
};

struct Fixture {
    // Declared first and so destroyed last: the icon goes before the image, the menu and the loop
    // it came from.
    std::unique_ptr<EventLoop> loop;
    std::unique_ptr<TrayMenu> menu;
    std::unique_ptr<TrayImage> image;
    std::unique_ptr<TrayIcon> icon;
    HWND window = nullptr;

    // A constructor cannot use ASSERT, so a failed step records the failure and returns early. The
    // icon or window then stays null, and the tests check both before they go on.
    explicit Fixture(ShellNotify notify = &Shell_NotifyIconW) {
        auto made = create_event_loop(std::move(notify));
        if (!made.ok()) {
            ADD_FAILURE() << made.error().to_string();
            return;
        }
        loop = std::move(*made);
        menu = loop->shell().create_menu().value();
        for (const char* text : {"Zelvane", "No traffic"}) (void)menu->append_item(text, false);
        (void)menu->append_separator();
        for (const char* text : {"Connect", "Open Zelvane", "Quit"}) (void)menu->append_item(text, true);
        // All bytes are 200, so the channels are equal and this image can be told from the later
        // one filled with 90.
        image = loop->shell().create_image(std::vector<std::uint8_t>(TRAY_ICON_BYTES, 200)).value();
        auto added = loop->shell().add_icon("Zelvane", *image, *menu);
        if (!added.ok()) {
            ADD_FAILURE() << added.error().to_string();
            return;
        }
        icon = std::move(*added);
        window = this_threads_window();
    }
};

TEST(Win32NotifyIcon, PointerMovesWakeNobodyAndALeftReleaseIsReported) {
    Fixture f;
    ASSERT_TRUE(f.icon && f.window);
    std::vector<IconClick> clicks;
    f.loop->shell().on_icon_click([&](IconClick click) { clicks.push_back(click); });
    std::vector<WakeCause> causes;
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        causes.push_back(cause);
        if (causes.size() == 1) {
            // Queued before the 40 ms wait begins. The loop handles them during the wait, yet the
            // next cause must be the time reached, not a cancelled wait.
            for (int i = 0; i < 5; ++i) post_icon_event(f.window, WM_MOUSEMOVE);
            control.wait_until(steady_clock::now() + milliseconds(40));
        } else if (causes.size() == 2) {
            post_icon_event(f.window, WM_LBUTTONDOWN);
            post_icon_event(f.window, WM_LBUTTONUP);
            // An hour puts the time limit out of reach, so the click has to be what ends this
            // wait.
            control.wait_until(steady_clock::now() + std::chrono::hours(1));
        } else {
            control.exit();
        }
    };
    ASSERT_TRUE(f.loop->run(script).ok());
    EXPECT_EQ(causes, (std::vector<WakeCause>{WakeCause::start, WakeCause::resume_time_reached,
                                              WakeCause::wait_cancelled}))
        << "pointer moves alone must not end the wait";
    EXPECT_EQ(clicks, (std::vector<IconClick>{{MouseButton::left, ButtonAction::pressed},
                                              {MouseButton::left, ButtonAction::released}}));
}

TEST(Win32NotifyIcon, ComesBackWhenTheShellRestartsAndGoesWhenReleased) {
    Fixture f;
    ASSERT_TRUE(f.icon && f.window);
    EXPECT_TRUE(icon_shown(f.window));
    // A shell that starts again knows no icons, then tells every top-level window.
    NOTIFYICONDATAW gone{};
    gone.cbSize = sizeof gone;
    gone.hWnd = f.window;
    gone.uID = 1;
    // Removes the icon without telling the TrayIcon, which still believes it is shown, as after a
    // restart of the shell.
    Shell_NotifyIconW(NIM_DELETE, &gone);
    ASSERT_FALSE(icon_shown(f.window));
    // SendMessageW returns after the window procedure has run, so the icon is back without the
    // loop running. Registering the same name gives the same message number the shell uses.
    SendMessageW(f.window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(icon_shown(f.window));
    // The shell's tip field holds 128 characters with the terminator, so at most 127 of these 300
    // fit.
    EXPECT_TRUE(f.icon->set_tooltip(std::string(300, 'x')).ok()) << "a long tooltip is cut, not refused";
    EXPECT_TRUE(f.icon->set_image(*f.image).ok());
    f.icon.reset();
    EXPECT_FALSE(icon_shown(f.window));
}

TEST(Win32NotifyIcon, TheContextMenuReportsTheChosenItem) {
    Fixture f;
    ASSERT_TRUE(f.icon && f.window);
    std::vector<std::string> chosen;
    f.loop->shell().on_menu_item([&](const std::string& item) { chosen.push_back(item); });
    // Picks the last item once the menu shows, as a user would with the keyboard.
    std::thread user([] {
        for (int i = 0; i < 500; ++i) {
            // #32768 is the system's window class for popup menus. 500 tries of 10 ms make about 5
            // seconds, less than the loop's 10 second limit.
            if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) {
                // With nothing selected yet, Up goes to the last item, "Quit", and Return then
                // chooses it.
                PostMessageW(popup, WM_KEYDOWN, VK_UP, 0);
                PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
                return;
            }
            Sleep(10);
        }
    });
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        if (cause == WakeCause::start) {
            post_icon_event(f.window, WM_CONTEXTMENU);
            // A fallback: if no choice is made, the loop exits when the time is up and the list of
            // chosen items stays empty.
            control.wait_until(steady_clock::now() + std::chrono::seconds(10));
        } else {
            control.exit();
        }
    };
    ASSERT_TRUE(f.loop->run(script).ok());
    user.join();
    EXPECT_EQ(chosen, (std::vector<std::string>{"5"}));
}

// The open menu runs a modal loop of its own; the loop's wake-ups must still come on time.
TEST(Win32NotifyIcon, TheLoopWakesOnTimeWhileTheMenuIsOpen) {
    Fixture f;
    ASSERT_TRUE(f.icon && f.window);
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    // Without wake-ups inside the menu nobody would close it: a user does, after a while.
    std::thread user([&] {
        std::unique_lock lock(mutex);
        // The predicate is also checked before sleeping, so a notify that comes before this wait
        // is not lost. True means the test finished by itself and no key is needed.
        if (done_cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
        if (HWND popup = FindWindowW(L"#32768", nullptr)) PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const auto menu_shown = [] {
        HWND popup = FindWindowW(L"#32768", nullptr);
        return popup && IsWindowVisible(popup);
    };
    int in_menu = 0;
    steady_clock::time_point due{};
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        if (cause == WakeCause::start) {
            post_icon_event(f.window, WM_CONTEXTMENU);
        } else if (cause == WakeCause::resume_time_reached && menu_shown()) {
            EXPECT_GE(steady_clock::now(), due) << "woke before its time";
            if (++in_menu == 3) {
                control.exit();  // the loop closes the menu itself
                return;
            }
        } else if (cause == WakeCause::resume_time_reached) {
            // Time is up but no menu is showing, so there is nothing left to measure; the count
            // then fails the check for 3.
            control.exit();
            return;
        }
        // Sets up the next round after the start and after each counted wake but the last. Three
        // rounds of 60 ms put the exit at 180 ms or later.
        due = steady_clock::now() + milliseconds(60);
        control.wait_until(due);
    };
    ASSERT_TRUE(f.loop->run(script).ok());
    {
        // Changed under the lock so that the waiting thread cannot miss it between its check and
        // its sleep.
        std::lock_guard lock(mutex);
        done = true;
    }
    done_cv.notify_one();
    user.join();
    EXPECT_EQ(in_menu, 3);
    EXPECT_FALSE(menu_shown()) << "an exit while the menu is open closes it";
}

// A shell that is not up yet when the tray starts (at log-on): it refuses to add icons until
// it is, then does what the real one does. It writes down what each added icon showed.
struct LateShell {
    int refusals = 0;  // adds refused before the shell is up
    std::vector<std::pair<std::wstring, std::uint8_t>> added;  // tooltip, red of the first pixel
    std::function<void()> on_added;

    // The returned function keeps a pointer to this object, so the LateShell must outlive the
    // Fixture that uses it. The tests declare it first for that reason.
    ShellNotify notify() {
        return [this](DWORD message, NOTIFYICONDATAW* data) -> BOOL {
            // Only adds are refused and counted; changes and removals go on to the real shell.
            if (message == NIM_ADD && refusals > 0) {
                --refusals;
                return FALSE;
            }
            const BOOL done = Shell_NotifyIconW(message, data);
            if (message == NIM_ADD && done) {
                added.emplace_back(data->szTip, first_red(data->hIcon));
                // Runs inside the shell call, after the add is recorded.
                if (on_added) on_added();
            }
            return done;
        };
    }

    // GetIconInfo makes copies of both bitmaps, which the caller has to delete. If it fails, the
    // result is 0, which matches neither test image.
    static std::uint8_t first_red(HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return 0;
        BITMAPINFO bmi{};
        // The negative height asks for rows from the top down, so the buffer begins with the top
        // left pixel. At 32 bits a pixel the rows need no padding.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), TRAY_ICON_SIDE, -TRAY_ICON_SIDE, 1, 32, BI_RGB};
        std::vector<std::uint8_t> bgra(TRAY_ICON_BYTES);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, info.hbmColor, 0, TRAY_ICON_SIDE, bgra.data(), &bmi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        // Pixels come as blue, green, red, alpha, so red is the third byte.
        return bgra[2];
    }
};

TEST(Win32NotifyIcon, WaitsForAShellThatIsNotUpAndComesWhenItAnnouncesItself) {
    LateShell shell;
    // Used up by the add in the Fixture's constructor, so the next one gets through.
    shell.refusals = 1;
    Fixture f(shell.notify());
    ASSERT_TRUE(f.icon && f.window) << "the icon waits for the shell; it is not refused";
    EXPECT_FALSE(icon_shown(f.window));
    // The tray goes on ticking meanwhile: the icon keeps what it is handed.
    auto later = f.loop->shell().create_image(std::vector<std::uint8_t>(TRAY_ICON_BYTES, 90)).value();
    EXPECT_TRUE(f.icon->set_image(*later).ok());
    EXPECT_TRUE(f.icon->set_tooltip("Zelvane: Connected").ok());
    SendMessageW(f.window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(icon_shown(f.window));
    // A single entry with the new tooltip and 90, not "Zelvane" and 200, shows that the add used
    // the latest state and happened once.
    EXPECT_EQ(shell.added, (std::vector<std::pair<std::wstring, std::uint8_t>>{{L"Zelvane: Connected", 90}}))
        << "added with what it shows now";
    f.icon.reset();
    EXPECT_FALSE(icon_shown(f.window));
}

// When the shell is up but missed us (it was busy), no "TaskbarCreated" comes: the icon tries
// again by itself, and those tries wake nobody.
TEST(Win32NotifyIcon, TriesAgainByItselfWithoutWakingTheLoop) {
    LateShell shell;
    shell.refusals = 2;  // at the start, and the first try again
    Fixture f(shell.notify());
    ASSERT_TRUE(f.icon && f.window);
    // An add by itself must not end the wait, so it posts an event to give the test something to
    // wake on.
    shell.on_added = [proxy = f.loop->proxy()] { proxy->post({}); };
    std::vector<WakeCause> causes;
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        causes.push_back(cause);
        if (cause == WakeCause::start) {
            // A limit for failure: if no add succeeds, the second cause is the time reached and
            // the comparison fails.
            control.wait_until(steady_clock::now() + std::chrono::seconds(20));
        } else {
            control.exit();
        }
    };
    ASSERT_TRUE(f.loop->run(script).ok());
    EXPECT_EQ(causes, (std::vector<WakeCause>{WakeCause::start, WakeCause::wait_cancelled}))
        << "only the post after the add ends the wait";
    EXPECT_EQ(shell.refusals, 0);
    EXPECT_EQ(shell.added.size(), 1u);
    EXPECT_TRUE(icon_shown(f.window));
}

}  // namespace
}  // namespace zelv::platform
#endif
