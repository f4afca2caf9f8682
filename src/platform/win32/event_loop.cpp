#include "platform/win32/event_loop.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/loop_core.h"
#include "platform/win32/notify_area.h"
#include "platform/win32/errors.h"
#include "platform/win32/window_handles.h"
#include "platform/win32/window_timer.h"

namespace zelv::platform {

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"ZelvaneTrayWindow";

// A hidden top-level window (top-level, so the shell's restart broadcast reaches it) and
// its thread's message queue. User events are posted to the window, never to the thread:
// modal loops such as the open menu drop thread messages.
class Win32Loop final : public EventLoop {
public:
    static Result<std::unique_ptr<EventLoop>> create(ShellNotify notify) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = &owner_window_proc<Win32Loop, &Win32Loop::on_message>;
        cls.hInstance = instance;
        cls.lpszClassName = WINDOW_CLASS;
        if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            return last_windows_error("registering the window class");
        }
        std::unique_ptr<Win32Loop> loop(new Win32Loop());
        SetLastError(ERROR_SUCCESS);  // the class may have been registered before: not this call's error
        HWND window = CreateWindowExW(0, WINDOW_CLASS, L"Zelvane", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                      instance, loop.get());
        if (!window) return last_windows_error("creating the hidden window");
        loop->window_ = window;
        loop->shell_ = std::make_unique<Win32TrayShell>(window, std::move(notify));
        loop->queue_ = std::make_shared<UserEventQueue>([window] { PostMessageW(window, WM_ZELV_WAKE, 0, 0); });
        return std::unique_ptr<EventLoop>(std::move(loop));
    }

    ~Win32Loop() override {
        if (queue_) queue_->close();
        shell_.reset();
        if (window_) {
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
        }
    }

    std::shared_ptr<LoopProxy> proxy() override { return queue_; }
    TrayShell& shell() override { return *shell_; }

    Outcome run(LoopHandler& handler) override {
        const Outcome ran = run_loop(handler, *queue_, [this](LoopRun& run) {
            run_ = &run;
            return wait(run);
        });
        run_ = nullptr;
        return ran;
    }

private:
    Win32Loop() = default;

    LRESULT on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        const bool wake_timer = message == WM_TIMER && wparam == WAKE_TIMER;
        if (!wake_timer && !Win32TrayShell::icon_only(message, wparam, lparam)) woke_ = true;
        if (shell_ && shell_->handle_message(message, wparam, lparam)) return 0;
        switch (message) {
        case WM_ENTERMENULOOP:
            in_menu_ = true;
            arm_wake_timer();
            return 0;
        case WM_EXITMENULOOP:
            in_menu_ = false;
            KillTimer(window_, WAKE_TIMER);
            return 0;
        case WM_TIMER:
            if (!wake_timer) break;
            wake_in_menu();
            return 0;
        case WM_ZELV_WAKE:
        case WM_CLOSE:  // the window lives as long as the loop: a close request from outside is ignored
            return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    // The open menu runs its own modal loop inside a message that wait() dispatched, so the
    // wait cannot return until it closes: meanwhile the wake-up time comes as a timer message.
    void wake_in_menu() {
        KillTimer(window_, WAKE_TIMER);
        if (!in_menu_ || !run_) return;
        const auto until = run_->until();
        if (until && std::chrono::steady_clock::now() >= *until) {
            run_->wake(WakeCause::resume_time_reached);
            if (run_->exiting()) {
                EndMenu();
                return;
            }
            shell_->redraw_open_menu();
        }
        arm_wake_timer();
    }

    void arm_wake_timer() {
        const auto until = run_ ? run_->until() : std::nullopt;
        if (until) set_timer_until(window_, WAKE_TIMER, *until);
    }

    Result<WakeCause> wait(const LoopRun& run) {
        for (;;) {
            woke_ = false;
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.hwnd != window_) woke_ = true;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (run.exiting()) return WakeCause::wait_cancelled;  // a wake-up inside the menu ended the loop
            // A wake-up inside the menu may have moved the time.
            const auto until = run.until();
            const auto now = std::chrono::steady_clock::now();
            if (until && now >= *until) return WakeCause::resume_time_reached;
            if (woke_) return WakeCause::wait_cancelled;
            DWORD timeout = INFINITE;
            if (until) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
                timeout = static_cast<DWORD>(std::clamp<long long>(left, 1, INFINITE - 1));
            }
            if (MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_FAILED) {
                return last_windows_error("waiting for messages");
            }
        }
    }

    HWND window_ = nullptr;
    std::unique_ptr<Win32TrayShell> shell_;
    std::shared_ptr<UserEventQueue> queue_;
    LoopRun* run_ = nullptr;  // while run() runs
    bool in_menu_ = false;
    bool woke_ = false;
};

}  // namespace

Result<std::unique_ptr<EventLoop>> create_event_loop(ShellNotify notify) { return Win32Loop::create(std::move(notify)); }

Result<std::unique_ptr<EventLoop>> create_event_loop() { return create_event_loop(&Shell_NotifyIconW); }

}  // namespace zelv::platform
