#pragma once
// A window's accessible tree read from another process, the way a screen reader reads it:
// through MSAA (AccessibleObjectFromWindow on the client area) and through UI Automation's
// node functions, the part of UI Automation that Wine implements. Windows only.
#ifdef _WIN32
#include "platform/win32/uia_api.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelv::testing {

// Asks `done` until it holds or `ms` have passed, handling this thread's messages meanwhile
// (out-of-context event hooks are called from them).
bool wait_until(const std::function<bool()>& done, DWORD ms = 10000);

VARIANT child_variant(long child);
// The text of a BSTR, which is freed.
std::wstring take_text(BSTR text);

// A child of the client area as MSAA tells it.
struct MsaaChild {
    long child = 0;  // its child id, counted from 1
    std::wstring name;
    long role = 0;
    long state = 0;
    HRESULT value_result = E_FAIL;
    std::optional<std::wstring> value;  // where get_accValue gives one
};

// The client area's IAccessible of a window.
class MsaaWindow {
public:
    explicit MsaaWindow(HWND window);
    ~MsaaWindow();
    MsaaWindow(const MsaaWindow&) = delete;
    MsaaWindow& operator=(const MsaaWindow&) = delete;

    IAccessible* get() const { return acc_; }
    explicit operator bool() const { return acc_ != nullptr; }

    long count() const;
    std::wstring name(long child) const;
    long state(long child) const;
    std::vector<MsaaChild> children() const;
    // The first child of that name; 0 when none has it.
    long child_named(std::wstring_view name) const;
    // The focused child; 0 when none is.
    long focused() const;

private:
    IAccessible* acc_ = nullptr;
};

// A UI Automation node, released with its owner.
class UiaNode {
public:
    UiaNode() = default;
    explicit UiaNode(HUIANODE node) : node_(node) {}
    UiaNode(UiaNode&& other) noexcept;
    UiaNode& operator=(UiaNode&& other) noexcept;
    ~UiaNode();
    UiaNode(const UiaNode&) = delete;
    UiaNode& operator=(const UiaNode&) = delete;

    static UiaNode of_window(HWND window);
    HUIANODE get() const { return node_; }
    explicit operator bool() const { return node_ != nullptr; }

    // A text property; "?" when the node gives none.
    std::wstring text(PROPERTYID property) const;
    // A number or flag (1 or 0) property; -1 when the node gives none.
    long number(PROPERTYID property) const;
    // The neighbour in that direction; empty at either end.
    UiaNode navigate(NavigateDirection direction) const;
    // Every element under it, in order, as UiaFind with a true condition gives them.
    std::vector<UiaNode> descendants() const;

private:
    HUIANODE node_ = nullptr;
};

// Control types of the elements under a window's UI Automation root, with their names, in order.
std::vector<std::pair<std::wstring, long>> uia_names_and_types(HWND window);

// The control type a screen reader expects for an MSAA role, as our elements use them.
long control_type_of_role(long msaa_role);

// The focus events of a window's process as a screen reader follows them: through an
// out-of-context hook, whose calls come while this thread handles its messages (wait_until
// does). One at a time.
class FocusEvents {
public:
    struct Event {
        HWND window;
        LONG object;
        LONG child;
    };
    explicit FocusEvents(HWND window);
    ~FocusEvents();
    FocusEvents(const FocusEvents&) = delete;
    FocusEvents& operator=(const FocusEvents&) = delete;

    explicit operator bool() const { return hook_ != nullptr; }
    // Those of the client area since the last clear.
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    static void CALLBACK on_event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD);

    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Event> events_;
};

// Posts a key press and its release to the window, as typing on the keyboard would bring them.
void post_key(HWND window, WPARAM key);
// Posts the characters of the text, as typing them would.
void post_text(HWND window, std::wstring_view text);

}  // namespace zelv::testing

#endif
