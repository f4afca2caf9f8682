// window-poke theme | dpi N | size W H | hold FILE: sends the window program's window (class
// "Zelvane") what Windows sends it and Wine never does: the announcement that the light or
// dark app setting changed (WM_SETTINGCHANGE "ImmersiveColorSet"), or a move to a monitor of
// N DPI (WM_DPICHANGED with the rectangle Windows would suggest); or sizes the window to W x H
// outer pixels, as a person dragging its edge would ask; or, with hold, starts sizing it from
// the keyboard as its window menu's "Size" does, prints "holding" once the system's sizing
// loop runs, widens it by 8 pixels, and ends the sizing once FILE exists. It must run on the
// window's desktop.
// Prints "poked" once the window has handled it (a virtual desktop does not pass exit codes on).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string_view>

namespace {

int fail(const char* what) {
    std::printf("window-poke: %s (error %lu)\n", what, GetLastError());
    return 1;
}

int sent(bool ok, const char* what) {
    if (!ok) return fail(what);
    std::printf("poked\n");
    return 0;
}

int send_theme(HWND window) {
    DWORD_PTR result = 0;
    return sent(SendMessageTimeoutW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                                    SMTO_ABORTIFHUNG, 10000, &result),
                "the window did not take the setting change");
}

// The message points to the suggested rectangle, which must lie in the window's own process:
// Wine does not carry it across for this message.
int send_dpi(HWND window, UINT dpi) {
    RECT client, outer;
    if (!GetClientRect(window, &client) || !GetWindowRect(window, &outer)) return fail("no window rectangle");
    // The client area scaled to the new DPI, with the frame at the window's present DPI
    // (Wine's own DPI stays what it is).
    const UINT old_dpi = GetDpiForWindow(window);
    RECT r{0, 0, MulDiv(client.right, static_cast<int>(dpi), static_cast<int>(old_dpi)),
           MulDiv(client.bottom, static_cast<int>(dpi), static_cast<int>(old_dpi))};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), old_dpi);
    OffsetRect(&r, outer.left - r.left, outer.top - r.top);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return fail("cannot open the window's process");
    void* remote = VirtualAllocEx(process, nullptr, sizeof r, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int code = 1;
    if (!remote || !WriteProcessMemory(process, remote, &r, sizeof r, nullptr)) {
        code = fail("cannot hand the rectangle to the window's process");
    } else {
        DWORD_PTR result = 0;
        code = sent(SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                        SMTO_ABORTIFHUNG, 10000, &result),
                    "the window did not take the DPI change");
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return code;
}

int send_size(HWND window, int width, int height) {
    return sent(SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE),
                "the window could not be sized");
}

bool in_size_loop(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

// Waits up to 20 s for the condition; false when it did not come.
template <class Condition>
bool wait_for(Condition done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        Sleep(50);
    }
    return false;
}

int hold_sizing(HWND window, const wchar_t* release_file) {
    // The bottom-right corner, taken from the keyboard: the loop then moves it with the arrows.
    if (!PostMessageW(window, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0)) return fail("cannot start sizing");
    if (!wait_for([&] { return in_size_loop(window); })) return fail("the sizing loop did not start");
    std::printf("holding\n");
    std::fflush(stdout);
    PostMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
    const bool released = wait_for([&] { return GetFileAttributesW(release_file) != INVALID_FILE_ATTRIBUTES; });
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    if (!released) return fail("nothing asked to end the sizing");
    return sent(wait_for([&] { return !in_size_loop(window); }), "the sizing loop did not end");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HWND window = FindWindowW(L"Zelvane", nullptr);
    if (!window) return fail("no window of class Zelvane");
    if (argc == 2 && std::wstring_view(argv[1]) == L"theme") return send_theme(window);
    if (argc == 3 && std::wstring_view(argv[1]) == L"dpi") {
        return send_dpi(window, static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
    }
    if (argc == 4 && std::wstring_view(argv[1]) == L"size") {
        return send_size(window, static_cast<int>(std::wcstol(argv[2], nullptr, 10)),
                         static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
    }
    if (argc == 3 && std::wstring_view(argv[1]) == L"hold") return hold_sizing(window, argv[2]);
    std::printf("usage: window-poke theme | dpi N | size W H | hold FILE\n");
    return 2;
}
