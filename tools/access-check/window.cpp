// access-window: a plain window that publishes a fixed accessible tree, as the window program's
// setup screen would, for access-check to read from another process. Tab moves the focus to
// the next focusable element; a press taken from a screen reader is shown in the element
// "Pressed: ..."; a value set from one replaces the field's text. Each change is published as
// the next frame.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/window_access.h"

namespace {

using zelv::platform::AccessElement;
using zelv::platform::AccessRequest;
using zelv::platform::AccessRole;
using zelv::platform::AccessTree;
using zelv::platform::WindowAccess;

// Posted to the window itself when WindowAccess asks for a frame. Going through the message queue
// makes frame() run on the thread that owns the window, whichever thread asked.
constexpr UINT WM_FRAME = WM_APP + 1;
// Screen pixels per point: not the display's, so that the conversion shows in every place.
constexpr float SCALE = 1.5f;

// Every element shares one column and size, in points; only y differs. Invokable is derived: a
// focusable button, radio button or link takes a press, while a focusable text such as "About
// Server" can hold the focus but not be pressed.
AccessElement element(std::uint32_t id, AccessRole role, std::string name, float y, bool focusable = true) {
    AccessElement e;
    e.id = id;
    e.role = role;
    e.name = std::move(name);
    e.rect = {20, y, 200, 24};
    e.focusable = focusable;
    e.invokable = focusable && role != AccessRole::edit && role != AccessRole::text;
    return e;
}

// The order here is the order Tab follows and the order access-check expects. Exactly one element
// starts focused, and id 21 must exist because frame() writes each press into it.
std::vector<AccessElement> setup_screen() {
    std::vector<AccessElement> tree;
    tree.push_back(element(0x9000a001, AccessRole::button, "Switch between light and dark", 4));
    tree.push_back(element(11, AccessRole::text, "Welcome to Zelvane", 36, false));
    tree.push_back(element(12, AccessRole::text, "About Server", 64));
    AccessElement server = element(13, AccessRole::edit, "Server", 88);
    server.value = "example.net";
    server.focused = true;
    tree.push_back(server);
    tree.push_back(element(14, AccessRole::text, "About Key", 116));
    AccessElement key = element(15, AccessRole::edit, "Key", 140);
    key.masked = true;
    tree.push_back(key);
    tree.push_back(element(16, AccessRole::button, "Connect", 172));
    AccessElement busy = element(17, AccessRole::button, "Checking your code", 200);
    busy.enabled = false;
    tree.push_back(busy);
    AccessElement stillfold = element(18, AccessRole::radio_button, "Stillfold", 228);
    stillfold.selected = true;
    tree.push_back(stillfold);
    tree.push_back(element(19, AccessRole::radio_button, "Downloads only", 256));
    tree.push_back(element(20, AccessRole::hyperlink, "Read the terms", 284));
    tree.push_back(element(21, AccessRole::text, "Pressed: nothing", 312, false));
    return tree;
}

// The state that lives from frame to frame. The vector keeps its size once built, so the pointers
// find() returns stay valid while frame() changes elements.
struct Screen {
    std::unique_ptr<WindowAccess> access;
    std::vector<AccessElement> elements = setup_screen();

    AccessElement* find(std::uint32_t id) {
        for (AccessElement& e : elements) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }

    // Clears every focus mark while noting where it was, then searches onward with wrap-around.
    // From Connect at index 6, step 1 meets the disabled button at 7 and step 2 stops at
    // Stillfold, 8. From the link at 10, step 1 meets the unfocusable text at 11 and step 2 wraps
    // to (10 + 2) % 12 = 0. The last step comes back to the starting element, so a lone candidate
    // keeps the focus.
    void tab() {
        std::size_t at = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].focused) at = i;
            elements[i].focused = false;
        }
        for (std::size_t step = 1; step <= elements.size(); ++step) {
            AccessElement& next = elements[(at + step) % elements.size()];
            if (next.focusable && next.enabled) {
                next.focused = true;
                break;
            }
        }
    }

    // Requests are applied before publishing, so the tree that goes out already shows their
    // effect. A request for an unknown id is dropped, and of several presses in one frame the last
    // one stays visible.
    void frame() {
        for (const AccessRequest& request : access->take_requests()) {
            AccessElement* target = find(request.id);
            if (!target) continue;
            if (request.kind == AccessRequest::Kind::press) find(21)->name = "Pressed: " + target->name;
            if (request.kind == AccessRequest::Kind::set_value) target->value = request.text;
        }
        access->publish(AccessTree{SCALE, elements});
    }
};

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* screen = reinterpret_cast<Screen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The user data is null until wWinMain stores the Screen, so the messages sent during
    // CreateWindowExW take the default path.
    if (screen && screen->access) {
        switch (message) {
            case WM_GETOBJECT:
                // An empty answer means the request is not one WindowAccess serves; the default
                // procedure then handles it.
                if (const auto answer = screen->access->answer_get_object(wparam, lparam)) return *answer;
                break;
            case WM_FRAME: screen->frame(); return 0;
            case WM_KEYDOWN:
                if (wparam == VK_TAB) {
                    screen->tab();
                    screen->frame();
                    return 0;
                }
                break;
            case WM_DESTROY:
                screen->access->window_destroyed();
                PostQuitMessage(0);
                return 0;
            default: break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = window_proc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // access-check finds the window by this class name, so the two must match.
    cls.lpszClassName = L"ZelvaneAccessWindow";
    if (!RegisterClassExW(&cls)) return 1;
    HWND window = CreateWindowExW(0, cls.lpszClassName, L"Zelvane", WS_OVERLAPPEDWINDOW, 40, 30, 520, 600, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) return 1;
    // The window keeps only a raw pointer to this object, so it has to outlive the message loop.
    Screen screen;
    screen.access = std::make_unique<WindowAccess>(window, [window] { PostMessageW(window, WM_FRAME, 0, 0); });
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&screen));
    // The first tree is published before the window is shown, so a reader that finds it visible
    // also finds its elements.
    screen.frame();
    ShowWindow(window, SW_SHOW);
    MSG msg;
    // GetMessageW returns 0 for the quit message and -1 on an error; comparing with 0 ends the
    // loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    screen.access.reset();
    return 0;
}
