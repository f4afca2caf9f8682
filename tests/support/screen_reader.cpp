/*
 * Reads another program's accessible tree through MSAA and UI Automation, follows its focus events
 * and posts keys to it. MsaaWindow addresses children by id on one IAccessible, while UiaNode owns
 * one node and hands out further nodes by navigation or search. Failures come back as plain values
 * such as 0, -1 or an empty list, so a test can compare them directly. FocusEvents fills its list
 * only while this thread handles messages, which wait_until does between its checks.
 */
#include "support/screen_reader.h"

#ifdef _WIN32
#include <utility>

namespace zelv::testing {

// Messages are handled before each check, so an event that has just arrived already counts. The
// deadline is looked at after the check, so `done` is asked at least once, even with 0 ms.
bool wait_until(const std::function<bool()>& done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(10);
    }
}

VARIANT child_variant(long child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

std::wstring take_text(BSTR text) {
    // The length comes from the BSTR itself, so a null character inside the text does not cut it
    // short; a null BSTR gives an empty string.
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

MsaaWindow::MsaaWindow(HWND window) {
    AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc_));
}

MsaaWindow::~MsaaWindow() {
    if (acc_) acc_->Release();
}

// This and the methods below use acc_ without a check, so the caller tests the object with
// operator bool first.
long MsaaWindow::count() const {
    long count = 0;
    if (FAILED(acc_->get_accChildCount(&count))) return 0;
    return count;
}

std::wstring MsaaWindow::name(long child) const {
    BSTR name = nullptr;
    acc_->get_accName(child_variant(child), &name);
    return take_text(name);
}

long MsaaWindow::state(long child) const {
    VARIANT state;
    VariantInit(&state);
    // -1 stands for a failed call and for a state that is not a plain number.
    if (FAILED(acc_->get_accState(child_variant(child), &state)) || state.vt != VT_I4) return -1;
    return state.lVal;
}

std::vector<MsaaChild> MsaaWindow::children() const {
    std::vector<MsaaChild> out;
    const long n = count();
    for (long id = 1; id <= n; ++id) {
        MsaaChild c;
        c.child = id;
        c.name = name(id);
        VARIANT role;
        VariantInit(&role);
        if (SUCCEEDED(acc_->get_accRole(child_variant(id), &role)) && role.vt == VT_I4) c.role = role.lVal;
        c.state = state(id);
        BSTR value = nullptr;
        c.value_result = acc_->get_accValue(child_variant(id), &value);
        // Only S_OK counts as having a value. S_FALSE is a success code as well, but here it
        // leaves the optional empty, and value_result tells the cases apart.
        if (c.value_result == S_OK) {
            c.value = take_text(value);
        } else {
            SysFreeString(value);
        }
        out.push_back(std::move(c));
    }
    return out;
}

long MsaaWindow::child_named(std::wstring_view wanted) const {
    const long n = count();
    for (long id = 1; id <= n; ++id) {
        if (name(id) == wanted) return id;
    }
    return 0;
}

long MsaaWindow::focused() const {
    VARIANT focus;
    VariantInit(&focus);
    acc_->get_accFocus(&focus);
    // With no focus the variant is not a VT_I4 and the answer is 0. Focus on the client area
    // itself is also 0, as that is CHILDID_SELF.
    return focus.vt == VT_I4 ? focus.lVal : 0;
}

UiaNode::UiaNode(UiaNode&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}

UiaNode& UiaNode::operator=(UiaNode&& other) noexcept {
    // The swap leaves this object's old node with `other`, whose destructor releases it; assigning
    // a node to itself changes nothing.
    std::swap(node_, other.node_);
    return *this;
}

UiaNode::~UiaNode() {
    if (node_) UiaNodeRelease(node_);
}

UiaNode UiaNode::of_window(HWND window) {
    HUIANODE node = nullptr;
    if (FAILED(UiaNodeFromHandle(window, &node))) return {};
    return UiaNode(node);
}

std::wstring UiaNode::text(PROPERTYID property) const {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(UiaGetPropertyValue(node_, property, &v)) || v.vt != VT_BSTR) {
        // The call may have succeeded with another type, so whatever the variant holds is freed
        // here.
        VariantClear(&v);
        return L"?";
    }
    std::wstring out(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    return out;
}

long UiaNode::number(PROPERTYID property) const {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(UiaGetPropertyValue(node_, property, &v))) return -1;
    // VARIANT_TRUE is -1, so the comparison turns it into 1 and keeps it apart from the -1 for no
    // value.
    if (v.vt == VT_BOOL) return v.boolVal == VARIANT_TRUE;
    const long out = v.vt == VT_I4 ? v.lVal : -1;
    VariantClear(&v);
    return out;
}

namespace {

// The first column of the rows that UiaNavigate and UiaFind answer with: the nodes. (Wine 8.0
// leaves the other columns, the cached properties, empty, so each node is asked.)
std::vector<UiaNode> nodes_of(SAFEARRAY* data) {
    std::vector<UiaNode> out;
    if (!data) return out;
    // These starting bounds describe an empty range, so the loop does not run if the bounds cannot
    // be read.
    LONG first = 0, last = -1;
    SafeArrayGetLBound(data, 1, &first);
    SafeArrayGetUBound(data, 1, &last);
    for (LONG row = first; row <= last; ++row) {
        VARIANT v;
        VariantInit(&v);
        LONG at[2] = {row, 0};
        HUIANODE node = nullptr;
        if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) UiaHUiaNodeFromVariant(&v, &node);
        // A row without a readable node still adds an empty UiaNode, so the result has one entry
        // per row.
        out.emplace_back(node);
    }
    return out;
}

}  // namespace

UiaNode UiaNode::navigate(NavigateDirection direction) const {
    namespace uia = platform::uia;
    uia::UiaCondition all{uia::ConditionType_True};
    PROPERTYID name[] = {UIA_NamePropertyId};
    uia::UiaCacheRequest request{&all, uia::TreeScope_Element, name, 1, nullptr, 0, uia::AutomationElementMode_Full};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    UiaNode next;
    if (SUCCEEDED(UiaNavigate(node_, direction, &all, &request, &data, &structure)) && data) {
        std::vector<UiaNode> found = nodes_of(data);
        // The first node is moved out; any others are released with `found`.
        if (!found.empty()) next = std::move(found.front());
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return next;
}

std::vector<UiaNode> UiaNode::descendants() const {
    namespace uia = platform::uia;
    uia::UiaCondition all{uia::ConditionType_True};
    PROPERTYID properties[] = {UIA_NamePropertyId, UIA_ControlTypePropertyId};
    uia::UiaCacheRequest request{&all, uia::TreeScope_Element, properties, 2, nullptr, 0, uia::AutomationElementMode_Full};
    // No depth limit, all matches instead of the first one, and the starting node itself left out.
    uia::UiaFindParams find{-1, FALSE, TRUE, &all};
    SAFEARRAY* data = nullptr;
    SAFEARRAY* offsets = nullptr;
    SAFEARRAY* structures = nullptr;
    std::vector<UiaNode> out;
    if (SUCCEEDED(UiaFind(node_, &find, &request, &data, &offsets, &structures))) out = nodes_of(data);
    // Each array is checked by itself, outside the success branch, so one that was filled before a
    // failure is freed too.
    if (data) SafeArrayDestroy(data);
    if (offsets) SafeArrayDestroy(offsets);
    if (structures) SafeArrayDestroy(structures);
    return out;
}

std::vector<std::pair<std::wstring, long>> uia_names_and_types(HWND window) {
    std::vector<std::pair<std::wstring, long>> out;
    const UiaNode root = UiaNode::of_window(window);
    if (!root) return out;
    for (const UiaNode& node : root.descendants()) {
        out.emplace_back(node.text(UIA_NamePropertyId), node.number(UIA_ControlTypePropertyId));
    }
    return out;
}

long control_type_of_role(long msaa_role) {
    namespace uia = platform::uia;
    switch (msaa_role) {
        case ROLE_SYSTEM_PUSHBUTTON: return uia::BUTTON_CONTROL;
        case ROLE_SYSTEM_STATICTEXT: return uia::TEXT_CONTROL;
        // MSAA's text role means editable text, unlike the static text above, so it pairs with the
        // edit control.
        case ROLE_SYSTEM_TEXT: return uia::EDIT_CONTROL;
        case ROLE_SYSTEM_LINK: return uia::HYPERLINK_CONTROL;
        case ROLE_SYSTEM_LISTITEM: return uia::LIST_ITEM_CONTROL;
        case ROLE_SYSTEM_RADIOBUTTON: return uia::RADIO_BUTTON_CONTROL;
        default: return -1;
    }
}

namespace {

// The hook's callback has no place for its owner.
FocusEvents* listening = nullptr;

}  // namespace

// The hook is limited to the window's process but covers all its threads. `listening` can be set
// after the hook because calls arrive only while this thread handles messages, which also spares
// the list a lock. A second object would take over `listening`, hence one at a time.
FocusEvents::FocusEvents(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, on_event, process, 0, WINEVENT_OUTOFCONTEXT);
    listening = this;
}

FocusEvents::~FocusEvents() {
    if (hook_) UnhookWinEvent(hook_);
    listening = nullptr;
}

void CALLBACK FocusEvents::on_event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // Focus events for other objects, such as the window itself, are dropped.
    if (listening && object == OBJID_CLIENT) listening->events_.push_back(Event{window, object, child});
}

void post_key(HWND window, WPARAM key) {
    // The low word of the message data is the repeat count 1 and the scan code starts at bit 16.
    // The release also sets bit 30 (key was down) and bit 31 (key goes up). Tab with scan code
    // 0x0F gives 0x000F0001 for the press and 0xC00F0001 for the release.
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
}

void post_text(HWND window, std::wstring_view text) {
    // One message goes out per UTF-16 unit, so a character beyond the basic plane arrives as two
    // surrogates. No key-down or key-up is posted with them.
    for (const wchar_t c : text) PostMessageW(window, WM_CHAR, c, 1);
}

}  // namespace zelv::testing

#endif
